// The toolkit's own command-line options reach it through the program's.
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace e2e;

TEST(CommandLineE2E, ToolkitOptionsReachTheToolkit)
{
    const std::string display = std::getenv("DISPLAY");
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        const char* wmClass;  // as xprop shows it
    } cases[] = {
        {"display, name and class", {"--display", display, "--name", "glimtest", "--class",
                                     "GlimTest", "--sync"},
         "WM_CLASS(STRING) = \"glimtest\", \"GlimTest\""},
        {"display after '='", {"--display=" + display}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the option says where the display is.
        ClockProcess clock({"DISPLAY"}, c.args);
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        if (c.wmClass)
        {
            EXPECT_EQ(c.wmClass, Prop(w, "WM_CLASS"));
        }
        EXPECT_TRUE(clock.Running());
    }

    // A mistake ends the program before it shows anything on a display it could use.
    ClockProcess mistaken({}, {"--dispaly", display});
    EXPECT_EQ(2, mistaken.WaitExit(20000)) << mistaken.ErrorOutput();
    EXPECT_EQ(0u, mistaken.ErrorOutput().find("glimclock: unknown option '--dispaly'\n"))
        << mistaken.ErrorOutput();
}
