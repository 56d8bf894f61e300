/*
 * Checks the image panel, the transparent label and the About box built from them, largely by
 * pixels read back from the screen. The first tests give a lone panel a picture of known blocks
 * and compare the reading with the source. The label tests read the panel twice, without and with
 * the label, and Compare sorts the changed pixels into letters and anything else. The last group
 * opens the dialog itself and looks at its labels, sizer, button and timer. A reading must follow
 * a fresh paint, so paints are counted and events pumped until the count moves.
 */
#include "AboutDialogTestAccess.h"
#include "WxTestSupport.h"

#include "app/MainApp.h"
#include "common/AboutDialog.h"
#include "common/Resources.h"
#include "common/TransparentStaticText.h"
#include "common/wxImagePanel.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>

#include <cstdlib>
#include <vector>

namespace
{
// Blocks() has blue 90 throughout, so this colour with blue 255 cannot pass for a pixel of that
// picture.
const wxColour kBackground(255, 0, 255);

// A frame holding one image panel, 330 x 422 unless told otherwise.
class PanelHost : public wxFrame
{
public:
    PanelHost() : wxFrame(nullptr, wxID_ANY, "panel host", wxPoint(20, 20))
    {
        panel = new wxImagePanel(this);
        panel->SetBackgroundColour(kBackground);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        SetSizer(sizer);
        panel->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++paints;
            // Bound handlers run ahead of the class's own; without Skip the event would end here
            // and the panel's own painting would not follow.
            e.Skip();
        });
        // Ten times the width and twice the height of Blocks(), 33 x 211, so stretched pixels land
        // on whole numbers.
        SetClientSize(330, 422);
        Show();
        // The window manager maps and sizes the frame in its own time; a reading taken earlier
        // could have another size or no picture.
        wxtest::PumpUntil([this] { return panel->IsShownOnScreen() && paints > 0 &&
                                          panel->GetSize() == wxSize(330, 422); });
    }

    // Paints the panel afresh and reads it back from the screen.
    wxImage Shown()
    {
        // The picture is read from the screen, where a window on top would be read instead.
        Raise();
        const int before = paints;
        panel->Refresh();
        panel->Update();
        // The count has to pass its earlier value, or the screen may still hold the picture from
        // before the test's change.
        wxtest::PumpUntil([&] { return paints > before; });
        return wxtest::ScreenImage(*panel);
    }

    // A child of the frame, which deletes it; the tests set its fields directly and then call
    // Shown().
    wxImagePanel* panel;
    int paints = 0;
};

struct ImagePanelTest : testing::Test
{
    PanelHost* host = new PanelHost();
    ~ImagePanelTest() override
    {
        // Destroy only queues a top-level window for deletion, so the frame must be on the heap,
        // and events are pumped to let it go before the next test opens its own.
        host->Destroy();
        wxtest::Pump(50);
    }
};

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The tolerance holds for each channel by itself: with 3, (20, 0, 90) is near (23, 3, 87) but not
// (24, 0, 90).
bool Near(const wxColour& a, const wxColour& b, int tolerance = 3)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// 33 x 211 in blocks of 3 x 3 pixels, each block its own colour: the middle
// of a block keeps its colour however the scaling filters.
wxBitmap Blocks()
{
    // Red goes from 20 to 220 and green from 0 to 210, so both fit a byte. As 211 is 70 * 3 + 1,
    // the bottom row of blocks is a single pixel high.
    wxImage image(33, 211);
    for (int y = 0; y < 211; ++y)
        for (int x = 0; x < 33; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(20 + (x / 3) * 20),
                         static_cast<unsigned char>((y / 3) * 3), 90);
    return wxBitmap(image);
}

TEST_F(ImagePanelTest, StretchedBitmapCoversThePanelScaledTenByTwo)
{
    const wxBitmap bitmap = Blocks();
    // The expected colours come from the bitmap rather than the image it was made of, so a loss in
    // that conversion affects both sides alike.
    const wxImage source = bitmap.ConvertToImage();
    host->panel->m_backgroundBitmap = bitmap;
    host->panel->m_stretch = true;
    const wxImage shown = host->Shown();
    ASSERT_EQ(wxSize(330, 422), shown.GetSize());

    // Starting at 1 in steps of 3 hits the block middles. Source pixel (1, 1) covers panel pixels
    // 10 to 19 across and 2 to 3 down, and is sampled at (15, 3). The one-pixel blocks at the
    // bottom have no middle here; the corners below touch them.
    int wrong = 0;
    for (int by = 1; by < 211; by += 3)
        for (int bx = 1; bx < 33; bx += 3)
            if (!Near(At(shown, bx * 10 + 5, by * 2 + 1), At(source, bx, by)))
                ++wrong;
    EXPECT_EQ(0, wrong) << "block middles not where a 10 x 2 scale puts them";

    // Exactly covered: the last pixel of every edge shows the picture's edge.
    const struct
    {
        // A panel pixel and the source pixel it must show: 329 / 10 gives column 32 and 421 / 2
        // gives row 210, the last of each.
        int x, y, sx, sy;
    } corners[] = {{0, 0, 0, 0}, {329, 0, 32, 0}, {0, 421, 0, 210}, {329, 421, 32, 210}};
    for (const auto& c : corners)
        EXPECT_TRUE(Near(At(shown, c.x, c.y), At(source, c.sx, c.sy), 6))
            << "at " << c.x << "," << c.y;
}

TEST_F(ImagePanelTest, UnstretchedBitmapOnceAtTopLeftAndBackgroundElsewhere)
{
    const wxBitmap bitmap = Blocks();
    const wxImage source = bitmap.ConvertToImage();
    // The stretch flag is left alone, so this also checks that a panel starts out unstretched.
    host->panel->m_backgroundBitmap = bitmap;
    const wxImage shown = host->Shown();

    int wrong = 0;
    for (int y = 0; y < 422; y += 7)
        for (int x = 0; x < 330; x += 5)
        {
            // The grid falls on both sides of the picture's edge: (30, 210) must still show it,
            // while (35, 210) and (30, 217) must be background, which rules out tiling and
            // scaling. Without a scaling filter a tolerance of 1 is enough.
            const wxColour want = x < 33 && y < 211 ? At(source, x, y) : kBackground;
            if (!Near(At(shown, x, y), want, 1))
                ++wrong;
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(ImagePanelTest, WithoutAPictureOnlyTheBackground)
{
    struct Case
    {
        const char* name;
        wxBitmap bitmap;
    };
    // GTK has no valid bitmap without pixels: an empty one stands for it.
    const Case cases[] = {{"null bitmap", wxNullBitmap}, {"empty bitmap", wxBitmap()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host->panel->m_backgroundBitmap = c.bitmap;
        // With stretching on, the panel also has to cope with a picture that has no size to scale
        // from.
        host->panel->m_stretch = true;
        const wxImage shown = host->Shown();
        int wrong = 0;
        for (int y = 0; y < 422; y += 3)
            for (int x = 0; x < 330; x += 3)
                if (!Near(At(shown, x, y), kBackground, 1))
                    ++wrong;
        EXPECT_EQ(0, wrong);
    }
}

// Where a label's letters are, compared with the same place without it.
struct Ink
{
    int inked = 0;     // pixels changed by the label
    int foreign = 0;   // changed pixels not on the way from background to text colour
    wxRect box;        // bounding box of the changed pixels, label coordinates
    std::vector<std::pair<int, int>> rows;  // per inked row: leftmost, rightmost x
};

// Tells text from a box behind the text: every changed pixel must be a mix
// of what was there and the text colour.
Ink Compare(const wxImage& bare, const wxImage& labelled, const wxRect& r, const wxColour& text)
{
    Ink ink;
    // There is an entry for each row of the label, and (-1, -1) marks one without ink. The
    // alignment test takes such rows for the gaps between lines.
    ink.rows.assign(r.height, {-1, -1});
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
        {
            // The rectangle is in panel coordinates and must lie within both images, which have to
            // be readings of the same panel at the same size.
            const wxColour b = At(bare, r.x + x, r.y + y);
            const wxColour l = At(labelled, r.x + x, r.y + y);
            const int diff = std::abs(b.Red() - l.Red()) + std::abs(b.Green() - l.Green()) +
                             std::abs(b.Blue() - l.Blue());
            // The sum over the three channels decides: a change of 8 in each makes 24 and counts,
            // anything less is passed over as too faint to judge.
            if (diff < 24)
                continue;
            ++ink.inked;
            // The share of text colour that each channel implies must agree.
            double lo = 0, hi = 1;
            const int bc[3] = {b.Red(), b.Green(), b.Blue()};
            const int lc[3] = {l.Red(), l.Green(), l.Blue()};
            const int tc[3] = {text.Red(), text.Green(), text.Blue()};
            for (int i = 0; i < 3; ++i)
            {
                const int span = tc[i] - bc[i];
                // Background and text nearly agree in this channel, so dividing by the span would
                // give a wild share or divide by zero. The channel may only stay about where it
                // was; otherwise lo becomes 2, which no hi can reach, and the pixel is foreign
                // whatever the other channels say.
                if (std::abs(span) < 8)
                {
                    if (std::abs(lc[i] - bc[i]) > 12)
                        lo = 2;  // moved where the text colour does not go
                    continue;
                }
                // Yellow text (255, 255, 0) over (55, 55, 200) with a letter edge of (155, 155,
                // 100) gives 0.5 three times, leaving 0.38 to 0.62: a mix. A pixel of (155, 55,
                // 200) gives 0.5 for red but 0 for green, so lo is 0.38, hi is 0.12, and it is
                // foreign.
                const double share = static_cast<double>(lc[i] - bc[i]) / span;
                lo = std::max(lo, share - 0.12);
                hi = std::min(hi, share + 0.12);
            }
            // As lo starts at 0 and hi at 1, a colour well past the text colour or away from it is
            // foreign too: a share of 1.2 raises lo to 1.08.
            if (lo > hi)
                ++ink.foreign;
            // Union takes over the other rectangle whole while this one is empty, so the box
            // starts at the first changed pixel and not at (0, 0).
            ink.box.Union(wxRect(x, y, 1, 1));
            auto& row = ink.rows[y];
            row.first = row.first < 0 ? x : std::min(row.first, x);
            row.second = std::max(row.second, x);
        }
    if (ink.box.IsEmpty())
        ink.box = wxRect();
    return ink;
}

// Mapped and given its place by the toolkit, so it will be drawn.
bool OnScreen(wxWindow* window)
{
    // wxWidgets flips its own shown flag at once, while GTK maps the widget and allots its space
    // later, so GTK is asked.
    GtkWidget* widget = window->GetHandle();
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return gtk_widget_is_drawable(widget) && a.width == window->GetSize().x &&
           a.height == window->GetSize().y;
}

// Puts labels on a stretched picture and measures their letters alone; a background that varies
// from place to place gives away a label that fills in a colour of its own.
struct LabelOnGradientTest : ImagePanelTest
{
    LabelOnGradientTest()
    {
        // The base class has already shown the frame; this picture appears with the next Shown(),
        // which InkOf calls before comparing.
        host->panel->m_backgroundBitmap = Resources::Bitmap("aboutback");
        host->panel->m_stretch = true;
    }

    // The label's ink, shown against the panel painted without it.
    Ink InkOf(TransparentStaticText* label)
    {
        // The bare reading must wait until the label is really gone. Were it still drawn, both
        // images would hold the letters and no ink would be found.
        label->Hide();
        EXPECT_TRUE(wxtest::PumpUntil([&] { return !OnScreen(label); }));
        const wxImage bare = host->Shown();
        label->Show();
        EXPECT_TRUE(wxtest::PumpUntil([&] { return OnScreen(label); }));
        const wxImage labelled = host->Shown();
        // GetRect is relative to the parent, here the panel, and so matches the coordinates of
        // both images.
        return Compare(bare, labelled, label->GetRect(), label->GetForegroundColour());
    }

    TransparentStaticText* Make(const wxString& text, long style, const wxRect& where)
    {
        auto* label = new TransparentStaticText();
        label->Create(host->panel, wxID_ANY, text, where.GetPosition(), where.GetSize(),
                      wxTRANSPARENT_WINDOW | style, "staticText");
        label->SetForegroundColour(wxColour(255, 255, 0));
        label->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        // The size is given once more because a label may fit itself to its text when the font
        // changes, and the tests measure against this rectangle.
        label->SetSize(where);
        return label;
    }
};

TEST_F(LabelOnGradientTest, GradientShowsAroundAndBetweenTheLetters)
{
    auto* label = Make("Wide open letters", 0, wxRect(20, 100, 280, 60));
    const Ink ink = InkOf(label);
    const int area = label->GetSize().x * label->GetSize().y;
    EXPECT_GT(ink.inked, 100) << "no text drawn";
    EXPECT_EQ(0, ink.foreign) << "colours behind the text that are not the gradient";
    // Inside the letters' own box most pixels are still the gradient.
    EXPECT_LT(ink.inked, ink.box.width * ink.box.height / 2);
    // A label painting its own background would ink all of its 280 x 60 pixels and make the box as
    // large as the label.
    EXPECT_LT(ink.box.width * ink.box.height, area);
}

TEST_F(LabelOnGradientTest, AlignmentBitsPlaceEveryLine)
{
    const wxRect where(15, 80, 300, 160);
    {
        SCOPED_TRACE("centred both ways");
        auto* label = Make("A much longer first line\nshort", wxALIGN_CENTRE_HORIZONTAL |
                                                                  wxALIGN_CENTRE_VERTICAL, where);
        const Ink ink = InkOf(label);
        ASSERT_GT(ink.inked, 100);
        // Two bands of inked rows, each centred on its own.
        std::vector<std::pair<int, int>> lines;  // leftmost, rightmost of each band
        // Rows with ink that follow each other form a band, and an empty row ends it. The texts
        // suit this: tall letters such as h and l bridge the gap below the dot of an i, which
        // would otherwise split a line in two.
        bool inBand = false;
        for (const auto& row : ink.rows)
        {
            if (row.first < 0)
            {
                inBand = false;
                continue;
            }
            if (!inBand)
                lines.push_back(row);
            inBand = true;
            lines.back().first = std::min(lines.back().first, row.first);
            lines.back().second = std::max(lines.back().second, row.second);
        }
        ASSERT_EQ(2u, lines.size());
        // The width ratio shows that the bands are the long and the short line in that order.
        EXPECT_GT(lines[0].second - lines[0].first, 2 * (lines[1].second - lines[1].first));
        // The middle of each band must be near 150, half of 300. A short line that merely started
        // where the long one does would miss it.
        for (const auto& line : lines)
            EXPECT_NEAR(where.width / 2.0, (line.first + line.second) / 2.0, 3.0);
        EXPECT_NEAR(where.height / 2.0, ink.box.y + ink.box.height / 2.0, 4.0);
        // The next label takes the same rectangle, so this one must be gone before the panel is
        // read again.
        label->Destroy();
    }
    {
        SCOPED_TRACE("no alignment bits");
        auto* label = Make("top left\nsecond", 0, where);
        const Ink ink = InkOf(label);
        ASSERT_GT(ink.inked, 100);
        EXPECT_LE(ink.box.x, 3);
        EXPECT_LE(ink.box.y, 8);
        label->Destroy();
    }
}

// The About box built with the program's own texts.
AboutDialog* MakeAbout(const wxString& extraBuild, const wxString& credit)
{
    // Needs the running MainApp for its texts. The dialog has no parent, so the caller must
    // Destroy it.
    const MainApp& app = wxGetApp();
    return new AboutDialog(nullptr, app.m_name, app.VersionLine(), app.m_copyright, app.m_licence,
                           extraBuild, credit);
}

std::vector<TransparentStaticText*> Labels(const AboutDialog& dlg)
{
    std::vector<TransparentStaticText*> labels;
    // Only direct children of the picture are looked at, and the cast drops those of another kind.
    for (wxWindow* child : AboutDialogTestAccess::ImagePanel(dlg)->GetChildren())
        if (auto* label = dynamic_cast<TransparentStaticText*>(child))
            labels.push_back(label);
    return labels;
}

TEST(AboutDialog, CreditLineOnlyWhenThereIsACredit)
{
    const wxString credit = wxGetApp().m_imageCredit;
    // With an empty credit both rounds of the loop would test the same case.
    ASSERT_FALSE(credit.empty());
    for (const wxString& given : {credit, wxString()})
    {
        SCOPED_TRACE(given.empty() ? "no credit" : "credit");
        AboutDialog* dlg = MakeAbout("", given);
        std::vector<wxString> texts;
        for (auto* label : Labels(*dlg))
            texts.push_back(label->GetLabel());
        EXPECT_EQ(given.empty() ? 6u : 7u, texts.size());
        EXPECT_EQ(given.empty() ? 0 : 1, std::count(texts.begin(), texts.end(), credit));
        // The licence follows the grid directly when there is no credit.
        wxSizer* sizer = AboutDialogTestAccess::ImagePanel(*dlg)->GetSizer();
        // A credit takes item 1 and moves the licence to item 2.
        const size_t licenceAt = given.empty() ? 1 : 2;
        ASSERT_GT(sizer->GetItemCount(), licenceAt);
        EXPECT_EQ(AboutDialogTestAccess::LicenceLabel(*dlg), sizer->GetItem(licenceAt)->GetWindow());
        dlg->Destroy();
    }
}

TEST(AboutDialog, ExtraBuildTextIsGluedToTheBuildLine)
{
    struct Case
    {
        const char* extra;
        const char* tail;
    };
    // The text is appended as it stands, without a separator: "-beta" gives "x64-beta", and "
    // (test)" brings its own space.
    for (const Case& c : {Case{"", ""}, Case{"-beta", "-beta"}, Case{" (test)", " (test)"}})
    {
        AboutDialog* dlg = MakeAbout(c.extra, "");
        const wxString line = AboutDialogTestAccess::BuildLabel(*dlg)->GetLabel();
        EXPECT_TRUE(line.StartsWith("  Build: Linux-unicode-")) << line;
        EXPECT_TRUE(line.EndsWith(c.tail)) << line;
#if defined(__x86_64__)
        // The end of the line depends on the processor, so the whole of it is compared only where
        // it is known.
        EXPECT_EQ(wxString("  Build: Linux-unicode-x64") + c.extra, line);
#endif
        EXPECT_EQ("About GlimClock...", dlg->GetTitle());
        dlg->Destroy();
    }
}

TEST(AboutDialog, EveryTextStandsOnTheGradientUnclipped)
{
    AboutDialog* dlg = MakeAbout("", wxGetApp().m_imageCredit);
    wxImagePanel* picture = AboutDialogTestAccess::ImagePanel(*dlg);
    int paints = 0;
    picture->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    dlg->Show();
    ASSERT_TRUE(wxtest::PumpUntil([&] { return dlg->IsShownOnScreen() && paints > 0; }));
    const auto shown = [&] {
        dlg->Raise();
        const int before = paints;
        picture->Refresh();
        picture->Update();
        wxtest::PumpUntil([&] { return paints > before; });
        return wxtest::ScreenImage(*picture);
    };
    // The other labels stay visible in both readings and cancel out, so the ink found belongs to
    // this label alone.
    for (TransparentStaticText* label : Labels(*dlg))
    {
        SCOPED_TRACE(label->GetLabel().ToStdString());
        EXPECT_GE(label->GetSize().x, label->GetBestSize().x);
        EXPECT_GE(label->GetSize().y, label->GetBestSize().y);
        label->Hide();
        EXPECT_TRUE(wxtest::PumpUntil([&] { return !OnScreen(label); }));
        const wxImage bare = shown();
        label->Show();
        EXPECT_TRUE(wxtest::PumpUntil([&] { return OnScreen(label); }));
        const Ink ink = Compare(bare, shown(), label->GetRect(), label->GetForegroundColour());
        EXPECT_GT(ink.inked, 10) << "not drawn";
        EXPECT_EQ(0, ink.foreign);
    }
    dlg->Destroy();
    // The paint handler refers to the local counter, so the queued deletion gets its chance to run
    // while that counter still exists.
    wxtest::Pump(50);
}

TEST(AboutDialog, SplashHidesOkAndEndsItselfAfterASecond)
{
    AboutDialog* dlg = MakeAbout("", "");
    dlg->m_splashMode = true;
    // Starts at the wrong answer, so the test also fails if the show handler does not run.
    bool buttonShownWhileUp = true;
    // This handler runs ahead of the dialog's own, so CallAfter puts off the look at the button
    // until the show event has been dealt with.
    dlg->Bind(wxEVT_SHOW, [&](wxShowEvent& e) {
        if (e.IsShown())
            dlg->CallAfter(
                [&] { buttonShownWhileUp = AboutDialogTestAccess::OkButton(*dlg)->IsShown(); });
        e.Skip();
    });
    wxStopWatch watch;
    EXPECT_EQ(wxID_OK, dlg->ShowModal());
    // Nobody clicks, so only the splash can have ended the loop. The 50 ms allow for a timer that
    // fires slightly early.
    EXPECT_GE(watch.Time(), AboutDialog::kSplashMs - 50);
    EXPECT_FALSE(buttonShownWhileUp);
    EXPECT_EQ(nullptr, AboutDialogTestAccess::SplashTimer(*dlg)) << "the timer outlived the splash";
    dlg->Destroy();
}

TEST(AboutDialog, OutsideSplashModeOnlyOkEndsIt)
{
    AboutDialog* dlg = MakeAbout("", "");
    // Both start opposite to what is expected, so a handler that did not run cannot pass.
    bool timerRunning = true, buttonShown = false;
    dlg->Bind(wxEVT_SHOW, [&](wxShowEvent& e) {
        if (e.IsShown())
            dlg->CallAfter([&] {
                wxButton* ok = AboutDialogTestAccess::OkButton(*dlg);
                // Outside splash mode the timer object must exist but stand still; it is null only
                // after a splash has ended.
                timerRunning = AboutDialogTestAccess::SplashTimer(*dlg)->IsRunning();
                buttonShown = ok->IsShown();
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                click.SetEventObject(ok);
                // A command event climbs from the button to its parents, as a real click would. If
                // it did not end the dialog, ShowModal would not return.
                ok->GetEventHandler()->ProcessEvent(click);
            });
        e.Skip();
    });
    EXPECT_EQ(wxID_OK, dlg->ShowModal());
    EXPECT_FALSE(timerRunning);
    EXPECT_TRUE(buttonShown);
    dlg->Destroy();
}
}  // namespace
