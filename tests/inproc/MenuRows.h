#pragma once

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stockitem.h>

#include <string>
#include <vector>

// A menu's items as the user sees them, one row each, for comparing whole
// menus in one go.
struct ItemRow
{
    int id;  // wxID_ANY: the submenu's own item
    wxItemKind kind;
    const char* label;
    const char* help;
};

inline void ExpectItems(const wxMenu& menu, const std::vector<ItemRow>& rows, const std::string& where)
{
    const wxMenuItemList& items = menu.GetMenuItems();
    ASSERT_EQ(rows.size(), items.GetCount()) << where;
    size_t i = 0;
    for (const wxMenuItem* item : items)
    {
        const ItemRow& row = rows[i];
        SCOPED_TRACE(where + " item " + std::to_string(i) + " " + row.label);
        if (row.kind == wxITEM_SEPARATOR)
            EXPECT_TRUE(item->IsSeparator());
        else if (row.id == wxID_ANY)
            EXPECT_NE(nullptr, item->GetSubMenu());
        else
        {
            EXPECT_EQ(row.id, item->GetId());
            EXPECT_EQ(nullptr, item->GetSubMenu());
        }
        EXPECT_EQ(row.kind, item->GetKind());
        EXPECT_EQ(wxString(row.label), item->GetItemLabel());
        // Given no help, a stock item gets the toolkit's own.
        const wxString help = *row.help == '\0' && wxIsStockID(row.id)
                                  ? wxGetStockHelpString(row.id)
                                  : wxString(row.help);
        EXPECT_EQ(help, item->GetHelp());
        ++i;
    }
}

inline const wxItemKind RADIO = wxITEM_RADIO, CHECK = wxITEM_CHECK, NORMAL = wxITEM_NORMAL,
                 SEP = wxITEM_SEPARATOR;

