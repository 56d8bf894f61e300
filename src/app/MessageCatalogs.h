#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The language the program speaks: its own message catalog and the
// toolkit's (stock buttons, log box titles), both in the language the
// user's environment asks for.
namespace MessageCatalogs
{
// The catalog's name: <folder>/<language>/LC_MESSAGES/glimclock.mo.
extern const char* const kDomain;

// Where the program's catalogs are: beside the executable as the build lays
// them out (locale/), and in the installed tree (../share/locale/).
wxArrayString CatalogFolders();

// Speaks `language` ("de", "ja", "en"...) from the catalogs in these
// folders, or, when it is empty, the language the environment asks for.
// Returns the catalog language now in use, empty for the English texts.
wxString Install(const wxArrayString& folders, const wxString& language = wxString());
}  // namespace MessageCatalogs
