#include "app/ModalDialogs.h"

#include <wx/dialog.h>

#include <windows.h>

// A message box of Windows' own runs its own loop; it answers WM_CLOSE as
// its close box, with IDCANCEL or the only button it has.
bool ModalDialogs::CloseNative(wxDialog* dialog)
{
    HWND box = GetLastActivePopup(GetActiveWindow());
    if (!box || dialog->GetHandle() == box)
        return false;
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    // "#32770": the class of every dialog box Windows makes itself.
    if (std::wstring(className) != L"#32770")
        return false;
    PostMessageW(box, WM_CLOSE, 0, 0);
    return true;
}
