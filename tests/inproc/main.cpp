#include "WxTestSupport.h"
#include "app/MainApp.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond << " (" << msg << ") in " << func << " at " << file
                  << ":" << line;
}
}  // namespace

// The program's own application object, set up as start-up does, but
// without creating its window: each test makes the windows it needs.
wxIMPLEMENT_APP_NO_MAIN(MainApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailOnAssert);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxGetApp().Identify();
    const int result = RUN_ALL_TESTS();
    wxtest::CloseClocks();
    wxEntryCleanup();
    return result;
}
