/*
 * Drives a real clock window with a time source under the tests' control and checks what it draws.
 * The fixture opens the window, sizes the panel, has the face drawn and then reads the panel's
 * buffer back into text by comparing each cell with the scaled tube pictures. Some tests call the
 * drawing directly. Others change the fixture's moment and let the window's timer notice, so the
 * moment must be changed before events are pumped. The last test needs no window and checks the
 * tube pictures on which the reading of the face depends.
 */
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "PlotPanelTestAccess.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "display/logic/ClockFaceTubes.h"
#include "display/logic/TubeLayout.h"

#include <gtest/gtest.h>

#include <wx/dc.h>

#include <cstdlib>

namespace
{
struct ClockFaceTest : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    GlimPanel* panel = nullptr;
    // Day 3, month 4 and year 26 all differ, so each date format gives a row of its own. The time
    // source returns this member afresh at each call, so assigning to it moves the window's clock.
    wxDateTime now{3, wxDateTime::Apr, 2026, 9, 5, 7};
    // Counted by the time source that SetUp installs; a test that installs a source of its own
    // counts in reads instead.
    int clockReads = 0;
    int reads = 0;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        panel = MainFrameTestAccess::Panel(*frame);
        // The function captures the fixture, so the frame must not ask for the time once the
        // fixture is gone. The source goes in before Show, so what is painted from then on shows
        // the fixed moment.
        MainFrameTestAccess::SetTimeSource(*frame, [this] {
            ++clockReads;
            return now;
        });
        frame->Show();
        wxtest::Pump(200);
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy only queues a top-level window for deletion; the event loop has to run for it to
        // go while the fixture still exists.
        wxtest::Pump(50);
    }

    // Returns once the panel itself has the new size, since layout after SetClientSize may need
    // events to run. The size counts the client area, without the window's frame.
    void Resize(int width, int height)
    {
        frame->SetClientSize(width, height);
        ASSERT_TRUE(wxtest::PumpUntil(
            [&] { return panel->GetClientSize() == wxSize(width, height); }));
    }

    wxImage Draw(int width, int height)
    {
        Resize(width, height);
        // Draws at once instead of waiting for a tick, which would leave the face alone while the
        // second stays the same.
        MainFrameTestAccess::DrawClockFace(*frame);
        return wxtest::BufferImage(*panel);
    }

    // What the cells of one row show, read by matching each cell against the
    // tube images scaled to the cell: "09:05:07", with '?' for no match.
    std::string ReadRow(const wxImage& buffer, int row)
    {
        const TubeImageSet& tubes = MainFrameTestAccess::Tubes(*frame);
        // The layout comes from the buffer's width alone; a buffer higher than two rows leaves the
        // cells where they are.
        const TubeLayout l = TubeLayout::ForClock(buffer.GetWidth(), tubes.m_digitWidth,
                                                  tubes.m_separatorWidth, tubes.m_tubeHeight);
        std::string text;
        int x = 0;
        for (int cell = 0; cell < 8; ++cell)
        {
            // Eight cells make up a row: digits at 0, 1, 3, 4, 6 and 7, separators at 2 and 5. The
            // date row is read the same way, so its separators come out as colons too.
            const bool separator = cell == 2 || cell == 5;
            const int width = separator ? l.SeparatorCellWidth() : l.DigitCellWidth();
            std::vector<std::pair<char, wxImage>> candidates;
            if (separator)
                candidates.emplace_back(':', tubes.m_colon.ConvertToImage());
            else
                for (int d = 0; d < 10; ++d)
                    candidates.emplace_back(char('0' + d), tubes.m_digits[d].ConvertToImage());
            // A later candidate under the threshold replaces an earlier one, so the pictures must
            // differ clearly. The TubeImageSet test asks for more than 2.0 between digits, twice
            // the 1.0 allowed here.
            char best = '?';
            for (auto& [c, image] : candidates)
            {
                // The candidates are converted anew for each cell, so scaling them in place leaves
                // the window's own bitmaps as they were. At natural size no scaling takes place.
                if (image.GetSize() != wxSize(width, l.CellHeight()))
                    image.Rescale(width, l.CellHeight(), wxIMAGE_QUALITY_HIGH);
                // The last column and line are shared with the neighbours.
                if (MeanDiff(buffer, image, x, row * l.rowHeight, width - 1, l.rowHeight) < 1.0)
                    best = c;
            }
            text += best;
            x += separator ? l.separatorAdvance : l.digitAdvance;
        }
        return text;
    }

    // Average difference per colour channel, from 0 for equal pictures to 255. Ten pixels that are
    // each 3 off in red alone give 30 / (3 * 10) = 1.0. Only the buffer's edges are checked, so w
    // and h must not exceed the cell's own size. Static, so that the picture test can use it
    // without a window.
    static double MeanDiff(const wxImage& buffer, const wxImage& cell, int x0, int y0, int w, int h)
    {
        long sum = 0;
        int n = 0;
        for (int y = 0; y < h && y0 + y < buffer.GetHeight(); ++y)
            for (int x = 0; x < w && x0 + x < buffer.GetWidth(); ++x, ++n)
                sum += std::abs(buffer.GetRed(x0 + x, y0 + y) - cell.GetRed(x, y)) +
                       std::abs(buffer.GetGreen(x0 + x, y0 + y) - cell.GetGreen(x, y)) +
                       std::abs(buffer.GetBlue(x0 + x, y0 + y) - cell.GetBlue(x, y));
        // With no pixel in common the result is the greatest difference, so a cell wholly outside
        // the buffer matches nothing.
        return n ? double(sum) / (3 * n) : 255.0;
    }

    static bool Black(const wxImage& image, const wxRect& area)
    {
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                if (image.GetRed(x, y) || image.GetGreen(x, y) || image.GetBlue(x, y))
                    return false;
        return true;
    }
};
}  // namespace

TEST_F(ClockFaceTest, TimeAndDateRowsFollowTheDateFormat)
{
    // The year shows its last two digits. A format number of 7 is expected to read as day, month,
    // year.
    const struct
    {
        int format;
        const char* date;
    } cases[] = {
        {DATE_DMY, "03:04:26"},
        {DATE_MDY, "04:03:26"},
        {DATE_YMD, "26:04:03"},
        {7, "03:04:26"},
    };
    for (const auto& c : cases)
    {
        GlimPanelTestAccess::Edit(*panel)->dateFormat = static_cast<DateFormat>(c.format);
        const wxImage face = Draw(305, 126);
        EXPECT_EQ("09:05:07", ReadRow(face, 0)) << c.format;
        EXPECT_EQ(c.date, ReadRow(face, 1)) << c.format;
    }
}

TEST_F(ClockFaceTest, ReadsAtMidnightOfTheYear2000AndWhenEnlarged)
{
    // The first case has a year whose two digits are 00 and a time of all zeros, so leading zeros
    // must be drawn. The second enlarges the tubes, so ReadRow compares scaled pictures.
    const struct
    {
        wxDateTime moment;
        int format;
        wxSize size;
        const char* time;
        const char* date;
    } cases[] = {
        {wxDateTime(1, wxDateTime::Jan, 2000, 0, 0, 0), DATE_YMD, {310, 130}, "00:00:00", "00:01:01"},
        {wxDateTime(28, wxDateTime::Dec, 2031, 18, 42, 39), DATE_MDY, {1200, 496}, "18:42:39",
         "12:28:31"},
    };
    for (const auto& c : cases)
    {
        now = c.moment;
        GlimPanelTestAccess::Edit(*panel)->dateFormat = static_cast<DateFormat>(c.format);
        const wxImage face = Draw(c.size.x, c.size.y);
        EXPECT_EQ(c.time, ReadRow(face, 0)) << c.size.x;
        EXPECT_EQ(c.date, ReadRow(face, 1)) << c.size.x;
    }
}

TEST_F(ClockFaceTest, AllFieldsComeFromOneReadingOfTheClock)
{
    // The clock turns over to the new year between two readings.
    MainFrameTestAccess::SetTimeSource(*frame, [this] {
        // The first reading after reads is set to 0 gives the old year, later ones the new. A face
        // put together from two readings could show 23:59:59 above 01:01:00.
        return reads++ == 0 ? wxDateTime(31, wxDateTime::Dec, 1999, 23, 59, 59)
                            : wxDateTime(1, wxDateTime::Jan, 2000, 0, 0, 0);
    });
    GlimPanelTestAccess::Edit(*panel)->dateFormat = DATE_DMY;
    Resize(305, 126);
    // Resizing pumps events, and ticks or paints may read the clock meanwhile; counting starts
    // over right before the one drawing under test.
    reads = 0;
    MainFrameTestAccess::DrawClockFace(*frame);
    const wxImage face = wxtest::BufferImage(*panel);
    EXPECT_EQ(1, reads);
    EXPECT_EQ("23:59:59", ReadRow(face, 0));
    EXPECT_EQ("31:12:99", ReadRow(face, 1));
    // The second remembered for the tick must come from the same reading as the picture, or the
    // next tick would compare with a moment never shown.
    EXPECT_EQ(wxDateTime(31, wxDateTime::Dec, 1999, 23, 59, 59).GetTicks(),
              MainFrameTestAccess::ShownSecond(*frame));
}

TEST_F(ClockFaceTest, BlackOutsideTheCells)
{
    // 320 wide: the last cell ends at 319; three rows high: black below the date.
    const wxImage face = Draw(320, 200);
    // 45, 20 and 64 are the natural digit width, separator width and tube height, which the
    // TubeImageSet test checks.
    const TubeLayout l = TubeLayout::ForClock(320, 45, 20, 64);
    // Five digits and two separators lie before the last digit, which counts with its full cell
    // width. The sum is the first column past the cells, so 319 itself must be black.
    EXPECT_EQ(319, 5 * l.digitAdvance + 2 * l.separatorAdvance + l.DigitCellWidth());
    EXPECT_TRUE(Black(face, wxRect(319, 0, 1, 200)));
    // The + 1 passes over the line that closes the date row; the height then reaches to the bottom
    // of the 200 lines.
    EXPECT_TRUE(Black(face, wxRect(0, 2 * l.rowHeight + 1, 320, 200 - 2 * l.rowHeight - 1)));
    // Guards the two checks above, which a face with nothing drawn would pass as well.
    EXPECT_FALSE(Black(face, wxRect(0, 0, 319, 2 * l.rowHeight + 1)));
}

TEST_F(ClockFaceTest, OneRowHighShowsOnlyTheTime)
{
    // 63 is half the height the two-row tests use.
    const wxImage face = Draw(305, 63);
    EXPECT_EQ(wxSize(305, 63), face.GetSize());
    EXPECT_EQ("09:05:07", ReadRow(face, 0));
}

TEST_F(ClockFaceTest, TickDrawsOnlyWhenTheSecondChanges)
{
    Resize(305, 126);
    // Makes the shown second equal to the clock's, so the ticks that follow have no reason to
    // draw.
    MainFrameTestAccess::DrawClockFace(*frame);
    // Mark the buffer: a tick that draws would paint over the mark.
    panel->ClearBuffer(*wxRED);
    clockReads = 0;
    wxtest::Pump(450);
    // About four ticks fit into 450 ms; asking for three leaves room for a slow machine.
    EXPECT_GE(clockReads, 3) << "the tick reads the clock every 100 ms";
    EXPECT_EQ(255, wxtest::BufferImage(*panel).GetRed(150, 30));

    // The timer is left to find the change by itself; nothing here calls the drawing.
    now += wxTimeSpan::Seconds(1);
    ASSERT_TRUE(wxtest::PumpUntil(
        [&] { return MainFrameTestAccess::ShownSecond(*frame) == now.GetTicks(); }, 1000));
    EXPECT_EQ("09:05:08", ReadRow(wxtest::BufferImage(*panel), 0));
}

// Without seconds the tick still looks every second, and follows the zone,
// but draws nothing until the minute changes.
TEST_F(ClockFaceTest, WithoutSecondsTheTickDrawsOnlyWhenTheMinuteChanges)
{
    GlimPanelTestAccess::Edit(*panel)->showSeconds = false;
    // Two seconds before the minute turns: the first step to 09:05:59 stays within it, the second
    // reaches 09:06:00.
    now = wxDateTime(3, wxDateTime::Apr, 2026, 9, 5, 58);
    Resize(305, 126);
    MainFrameTestAccess::DrawClockFace(*frame);
    // Mark the buffer, as it stands: a tick that draws would paint over it.
    const auto mark = [&] {
        // Held to the end of the function, so the rectangle is drawn into the memory DC while the
        // drawing is open.
        PlotPanel::Drawing drawing(*panel);
        wxDC* dc = PlotPanelTestAccess::MemDC(*panel);
        dc->SetPen(*wxRED_PEN);
        dc->SetBrush(*wxRED_BRUSH);
        dc->DrawRectangle(0, 0, 305, 126);
    };
    mark();
    now += wxTimeSpan::Seconds(1);
    // The shown second moves on even though nothing is painted, which makes it a sign that the
    // tick has run.
    ASSERT_TRUE(wxtest::PumpUntil(
        [&] { return MainFrameTestAccess::ShownSecond(*frame) == now.GetTicks(); }, 1000));
    wxImage buffer = wxtest::BufferImage(*panel);
    // Two points in the time row and one in the date row, so a redraw of either would show.
    for (const wxPoint p : {wxPoint(150, 30), wxPoint(240, 30), wxPoint(150, 90)})
        EXPECT_EQ(255, buffer.GetRed(p.x, p.y)) << "drawn within the minute at " << p.x << "," << p.y;

    now += wxTimeSpan::Seconds(1);
    ASSERT_TRUE(wxtest::PumpUntil(
        [&] { return MainFrameTestAccess::ShownSecond(*frame) == now.GetTicks(); }, 1000));
    buffer = wxtest::BufferImage(*panel);
    // The minute's units tube, and no other, is drawn again.
    const TubeLayout l = ClockFaceTubes::Layout(305, 45, 20, 64, {false, false});
    // Without seconds the row is two digits and a separator shorter, and half of that space lies
    // to its left. Three digits and a separator come before the minute's units, and half a digit
    // leads to the middle of the tube. With advances of 40 and 20 that would be 50 + 120 + 20 + 20
    // = 210.
    const int unitsX = (2 * l.digitAdvance + l.separatorAdvance) / 2 + 3 * l.digitAdvance +
                       l.separatorAdvance + l.digitAdvance / 2;
    EXPECT_NE(255, buffer.GetRed(unitsX, 30)) << "the new minute is drawn";
    EXPECT_EQ(255, buffer.GetRed(150, 90)) << "the date stays";
}

// After a suspend the wall clock has jumped while no tick came: the first
// tick shows the time it woke to, whatever the length of the sleep, and
// brings the next tick back to just after the turn of the second.
TEST_F(ClockFaceTest, OneTickAfterALongSleepShowsTheTimeWokenTo)
{
    GlimPanelTestAccess::Edit(*panel)->dateFormat = DATE_DMY;
    Resize(305, 126);
    MainFrameTestAccess::DrawClockFace(*frame);
    const auto face = [&] {
        const wxImage buffer = wxtest::BufferImage(*panel);
        return ReadRow(buffer, 0) + " " + ReadRow(buffer, 1);
    };
    ASSERT_EQ("09:05:07 03:04:26", face());
    // The sleeps add up, as now is not reset between cases. The last starts at 10:05:07 on 4 April
    // and ends at 00:05:06.400 on the 5th; 600 ms are then left of the second, and the tick is set
    // 3 ms beyond, at 603.
    const struct
    {
        const char* sleep;
        wxTimeSpan length;
        const char* woken;  // time and date rows
        int nextTickMs;     // 0: the steady tick goes on
    } cases[] = {
        {"an hour to the millisecond", wxTimeSpan::Hours(1), "10:05:07 03:04:26", 0},
        {"a day to the millisecond", wxTimeSpan::Days(1), "10:05:07 04:04:26", 0},
        {"over midnight, waking 0.4 s into a second",
         wxTimeSpan(13, 59, 59, 400), "00:05:06 05:04:26", 603},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sleep);
        // Stopped so that no tick of its own comes between; Notify then runs exactly one by hand.
        MainFrameTestAccess::Timer(*frame).Stop();
        now += c.length;
        MainFrameTestAccess::Timer(*frame).Notify();
        EXPECT_EQ(c.woken, face());
        EXPECT_EQ(now.GetTicks(), MainFrameTestAccess::ShownSecond(*frame));
        EXPECT_EQ(c.nextTickMs != 0, MainFrameTestAccess::Timer(*frame).IsOneShot());
        if (c.nextTickMs) {
            EXPECT_EQ(c.nextTickMs, MainFrameTestAccess::Timer(*frame).GetInterval());
        }
    }
}

// The tick redraws whenever the wall clock shows another second than the face,
// also where the seconds tube stays the same: stepped by whole minutes,
// forwards or back. A zone changed under the running clock shows from the
// next second.
TEST_F(ClockFaceTest, TickRedrawsAnyOtherSecondInTheZoneInForce)
{
    // Puts back the zone the other tests run in, however this one ends.
    struct ZoneScope
    {
        // Tells later whether TZ was set at all. The text is copied into saved, because setenv may
        // invalidate what getenv returned; saved is initialised from old and so must come after
        // it.
        const char* old = std::getenv("TZ");
        std::string saved = old ? old : "";
        ~ZoneScope()
        {
            if (old)
                setenv("TZ", saved.c_str(), 1);
            else
                unsetenv("TZ");
            // Makes the C library take up the restored zone. This runs when the test body ends,
            // before TearDown.
            tzset();
        }
    } scope;
    setenv("TZ", "UTC", 1);
    // Given as seconds since the epoch, the moment does not depend on the zone in force when it is
    // built.
    now = wxDateTime(static_cast<time_t>(1775207107));  // 2026-04-03 09:05:07 UTC
    GlimPanelTestAccess::Edit(*panel)->dateFormat = DATE_DMY;
    Resize(305, 126);
    MainFrameTestAccess::DrawClockFace(*frame);
    ASSERT_EQ("09:05:07", ReadRow(wxtest::BufferImage(*panel), 0));

    // The steps add up. After the hour forward it is 10:04:07 UTC; one second later +5:30 gives
    // 15:34:08. A day back and another second make 10:04:09 UTC on 2 April, which at -10 is
    // 00:04:09 of the same date.
    const struct
    {
        const char* step;
        wxTimeSpan by;
        const char* zone;
        const char* time;
        const char* date;
    } cases[] = {
        {"back a minute", wxTimeSpan::Minutes(-1), "UTC", "09:04:07", "03:04:26"},
        {"forward an hour", wxTimeSpan::Hours(1), "UTC", "10:04:07", "03:04:26"},
        {"zone +5:30", wxTimeSpan::Seconds(1), "Asia/Kolkata", "15:34:08", "03:04:26"},
        {"back a day", wxTimeSpan::Days(-1), "Asia/Kolkata", "15:34:08", "02:04:26"},
        {"zone -10", wxTimeSpan::Seconds(1), "Pacific/Honolulu", "00:04:09", "02:04:26"},
    };
    for (const auto& c : cases)
    {
        now += c.by;
        setenv("TZ", c.zone, 1);  // the tick itself must notice
        const auto face = [&] {
            const wxImage buffer = wxtest::BufferImage(*panel);
            return ReadRow(buffer, 0) + " " + ReadRow(buffer, 1);
        };
        const std::string expected = std::string(c.time) + " " + c.date;
        // Waits for the picture itself, since ticks during the pumping do the redrawing; on
        // failure the message reads the face once more.
        EXPECT_TRUE(wxtest::PumpUntil([&] { return face() == expected; }, 2000))
            << c.step << ": " << face();
    }
}

TEST(TubeImageSet, DecodesEveryPictureAtItsSize)
{
    const TubeImageSet tubes;
    EXPECT_EQ(45, tubes.m_digitWidth);
    EXPECT_EQ(64, tubes.m_tubeHeight);
    EXPECT_EQ(20, tubes.m_separatorWidth);
    for (const wxBitmap& digit : tubes.m_digits)
        EXPECT_EQ(wxSize(45, 64), digit.GetSize());
    EXPECT_EQ(wxSize(45, 64), tubes.m_allLit.GetSize());
    EXPECT_EQ(wxSize(20, 64), tubes.m_colon.GetSize());
    EXPECT_EQ(wxSize(20, 64), tubes.m_point.GetSize());

    // Every picture is its own: no digit stands in for another.
    std::vector<wxImage> images;
    for (const wxBitmap& b : tubes.m_digits)
        images.push_back(b.ConvertToImage());
    images.push_back(tubes.m_allLit.ConvertToImage());
    // Compares each pair once, the ten digits and, at index 10, the tube with all lit.
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_GT(ClockFaceTest::MeanDiff(images[a], images[b], 0, 0, 45, 64), 2.0) << a << " vs " << b;
    // A smaller difference is enough here than between digits, as the two separators may share
    // most of their picture.
    EXPECT_GT(ClockFaceTest::MeanDiff(tubes.m_colon.ConvertToImage(), tubes.m_point.ConvertToImage(), 0, 0, 20, 64), 1.0);

    // The 12-hour clock's dark tube and its afternoon lamp, lit and dark.
    EXPECT_EQ(wxSize(45, 64), tubes.m_dark.GetSize());
    EXPECT_EQ(wxSize(20, 64), tubes.m_pmLit.GetSize());
    EXPECT_EQ(wxSize(20, 64), tubes.m_pmDark.GetSize());
    for (size_t a = 0; a < images.size(); ++a)
        EXPECT_GT(ClockFaceTest::MeanDiff(images[a], tubes.m_dark.ConvertToImage(), 0, 0, 45, 64), 2.0) << a;
    const wxImage lit = tubes.m_pmLit.ConvertToImage();
    EXPECT_GT(ClockFaceTest::MeanDiff(lit, tubes.m_pmDark.ConvertToImage(), 0, 0, 20, 64), 2.0);
    EXPECT_GT(ClockFaceTest::MeanDiff(lit, tubes.m_colon.ConvertToImage(), 0, 0, 20, 64), 2.0);
    // Comparing addresses shows that Picture hands out the set's own bitmap and not a copy.
    EXPECT_EQ(&tubes.m_dark, &tubes.Picture(GLYPH_DARK));
    EXPECT_EQ(&tubes.m_pmLit, &tubes.Picture(GLYPH_PM_LIT));
    EXPECT_EQ(&tubes.m_pmDark, &tubes.Picture(GLYPH_PM_DARK));
}
