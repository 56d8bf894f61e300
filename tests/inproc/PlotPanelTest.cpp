#include "PlotPanelTestAccess.h"
#include "WxTestSupport.h"

#include "display/PlotPanel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstdlib>

namespace
{
// A parent that counts the redraw requests its drawing panel queues, and the
// paints that raised them.
class PanelHost : public wxFrame
{
public:
    PanelHost() : wxFrame(nullptr, wxID_ANY, "host")
    {
        panel = new PlotPanel(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        SetSizer(sizer);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++refreshes; }, wxID_REFRESH);
        panel->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++paints;
            e.Skip();
        });
        SetClientSize(200, 100);
        Show();
        wxtest::PumpUntil([this] { return panel->GetClientSize() == wxSize(200, 100); });
        wxtest::Pump(200);
    }

    void Repaint()
    {
        panel->Refresh(false);
        panel->Update();
        wxtest::Pump(100);
    }

    PlotPanel* panel;
    int refreshes = 0;
    int paints = 0;
};

struct PlotPanelTest : testing::Test
{
    PanelHost* host = new PanelHost();
    ~PlotPanelTest() override { host->Destroy(); wxtest::Pump(50); }
};

bool AllPixels(const wxImage& image, const wxColour& c)
{
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        if (p[0] != c.Red() || p[1] != c.Green() || p[2] != c.Blue())
            return false;
    return image.IsOk();
}

wxBitmap RowsBitmap(int width, int height)
{
    // Each row its own colour, uniform along x.
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(y * 20), 100, static_cast<unsigned char>(255 - y * 20));
    return wxBitmap(image);
}
}  // namespace

TEST_F(PlotPanelTest, NewBufferMatchesClientSizeAndIsWhite)
{
    host->panel->CreateBuffer();
    EXPECT_EQ(wxSize(200, 100), host->panel->BufferSize());
    EXPECT_TRUE(AllPixels(wxtest::BufferImage(*host->panel), *wxWHITE));
}

TEST_F(PlotPanelTest, FontGrowsOnlyWithTallBuffers)
{
    // The toolkit reads pixel sizes back through points, so compare fonts
    // made the same way rather than numbers.
    const auto fontFor = [&](int height) {
        host->SetClientSize(200, height);
        wxtest::PumpUntil([&] { return host->panel->GetClientSize().y == height; });
        host->panel->CreateBuffer();
        return PlotPanelTestAccess::Font(*host->panel).GetPixelSize().y;
    };
    const int at62 = fontFor(62);
    EXPECT_EQ(at62, fontFor(250));
    EXPECT_LT(at62, fontFor(401));
}

TEST_F(PlotPanelTest, PaintQueuesRefreshOnlyWhenSizesDiffer)
{
    host->panel->CreateBuffer();
    host->refreshes = host->paints = 0;
    host->Repaint();
    EXPECT_GT(host->paints, 0);
    EXPECT_EQ(0, host->refreshes);

    // Enlarged behind the drawer's back: every paint asks for one redraw.
    host->SetClientSize(260, 120);
    wxtest::PumpUntil([&] { return host->panel->GetClientSize() == wxSize(260, 120); });
    host->paints = host->refreshes = 0;
    host->Repaint();
    EXPECT_GT(host->paints, 0);
    EXPECT_EQ(host->paints, host->refreshes);

    host->panel->CreateBuffer();
    host->refreshes = 0;
    host->Repaint();
    EXPECT_EQ(0, host->refreshes);
}

TEST_F(PlotPanelTest, ClearBufferReplacesTheBackgroundBrush)
{
    PlotPanel* panel = host->panel;
    panel->CreateBuffer();
    panel->ClearBuffer(*wxRED);
    ASSERT_NE(nullptr, PlotPanelTestAccess::BackgroundBrush(*panel));
    panel->ClearBuffer(*wxBLUE);
    EXPECT_EQ(*wxBLUE, PlotPanelTestAccess::BackgroundBrush(*panel)->GetColour());
    EXPECT_TRUE(AllPixels(wxtest::BufferImage(*panel), *wxBLUE));
    // The brush outlives a new buffer.
    panel->CreateBuffer();
    EXPECT_NE(nullptr, PlotPanelTestAccess::BackgroundBrush(*panel));
}

TEST_F(PlotPanelTest, DrawBitmapScaledFillsExactlyItsRectangle)
{
    PlotPanel* panel = host->panel;
    panel->CreateBuffer();
    panel->ClearBuffer(*wxBLACK);
    const wxBitmap rows = RowsBitmap(10, 10);
    const wxImage source = rows.ConvertToImage();

    panel->DrawBitmapScaled(rows, wxRect(5, 5, 10, 10));     // own size: pixel for pixel
    panel->DrawBitmapScaled(rows, wxRect(30, 5, 20, 10));    // twice as wide
    panel->DrawBitmapScaled(rows, wxRect(60, 5, 0, 10));     // empty: nothing
    panel->DrawBitmapScaled(wxBitmap(), wxRect(80, 5, 10, 10));
    const wxImage buffer = wxtest::BufferImage(*panel);

    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(source.GetRed(x, y), buffer.GetRed(5 + x, 5 + y)) << x << "," << y;
        // Stretched along x only: every row keeps its own colour.
        // (The resampling filter may blend a few levels across rows.)
        for (int x = 0; x < 20; ++x)
        {
            ASSERT_NEAR(source.GetRed(0, y), buffer.GetRed(30 + x, 5 + y), 6) << x << "," << y;
            ASSERT_NEAR(source.GetBlue(0, y), buffer.GetBlue(30 + x, 5 + y), 6) << x << "," << y;
        }
    }
    // Nothing outside the rectangles.
    const int black[][2] = {{4, 5}, {15, 5}, {5, 15}, {29, 5}, {50, 5}, {60, 5}, {80, 5}, {85, 10}};
    for (const auto& p : black)
        EXPECT_EQ(0, buffer.GetRed(p[0], p[1]) + buffer.GetGreen(p[0], p[1]) + buffer.GetBlue(p[0], p[1]))
            << p[0] << "," << p[1];
}

TEST_F(PlotPanelTest, EmptyClientAreaGivesAnEmptyBuffer)
{
    host->GetSizer()->Detach(host->panel);
    host->panel->SetSize(0, 0);
    host->panel->CreateBuffer();
    EXPECT_EQ(wxSize(0, 0), host->panel->BufferSize());
    host->panel->ClearBuffer(*wxBLACK);  // must not crash
    host->panel->DrawBitmapScaled(RowsBitmap(4, 4), wxRect(0, 0, 4, 4));
}

// Holds at any display scale; also run with GDK_SCALE=2.
TEST_F(PlotPanelTest, ScaledDisplayGetsABufferOfEveryDevicePixel)
{
    PlotPanel* panel = host->panel;
    const int scale = static_cast<int>(panel->GetContentScaleFactor());
    if (const char* wanted = std::getenv("GDK_SCALE"))
    {
        ASSERT_EQ(std::atoi(wanted), scale);
    }
    panel->CreateBuffer();
    // Drawers lay out in the window's units; the bitmap holds device pixels.
    EXPECT_EQ(wxSize(200, 100), panel->BufferSize());
    EXPECT_EQ(wxSize(200 * scale, 100 * scale), PlotPanelTestAccess::Buffer(*panel)->DeviceSize());

    // A picture with detail down to the device pixel keeps all of it when
    // drawn into a cell of its size in device pixels.
    const int side = 20 * scale;
    wxImage checker(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const unsigned char v = (x + y) % 2 ? 255 : 0;
            checker.SetRGB(x, y, v, static_cast<unsigned char>(x * 4), v);
        }
    panel->ClearBuffer(*wxBLACK);
    panel->DrawBitmapScaled(wxBitmap(checker), wxRect(10, 10, 20, 20));
    const wxImage buffer = wxtest::BufferImage(*panel);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int bx = 10 * scale + x;
            const int by = 10 * scale + y;
            ASSERT_EQ(checker.GetRed(x, y), buffer.GetRed(bx, by)) << x << "," << y;
            ASSERT_EQ(checker.GetGreen(x, y), buffer.GetGreen(bx, by)) << x << "," << y;
        }
    EXPECT_EQ(0, buffer.GetRed(10 * scale - 1, 10 * scale));
    EXPECT_EQ(0, buffer.GetRed(30 * scale, 10 * scale));
}
