#pragma once
// A printer that records: a device context on a recording surface with the
// caps of a 600 dpi printer of a given printable size, and the recorded
// pages with the texts drawn on each.

#include "common/Printing.h"
#include "platform/drawing/RecordingSurface.h"
#include "platform/framework/DeviceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The caps of a 600 dpi printer whose printable area is so many millimetres.
inline SurfaceCaps PrinterCaps(int widthMm, int lengthMm)
{
    SurfaceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.pixelsPerInchX = caps.pixelsPerInchY = 600;
    caps.widthPixels = static_cast<int>(widthMm * 600 / 25.4 + 0.5);
    caps.heightPixels = static_cast<int>(lengthMm * 600 / 25.4 + 0.5);
    caps.bitsPerPixel = 24;
    return caps;
}

struct RecordedPage
{
    std::vector<TextRequest> texts;
    bool ended = false; // EndPage came
};

class RecordingPrinter
{
public:
    RecordingPrinter(int widthMm, int lengthMm)
        : surface_(std::make_shared<RecordingSurface>(PrinterCaps(widthMm, lengthMm)))
    {
        dc.CreateSurfaceDC(surface_);
    }

    RecordingSurface& Surface() { return *surface_; }

    // The pages, each with what was drawn after its StartPage.
    std::vector<RecordedPage> Pages() const
    {
        std::vector<RecordedPage> pages;
        for (const RecordedOperation& op : surface_->Operations()) {
            switch (op.kind) {
            case RecordedOperation::StartPage: pages.emplace_back(); break;
            case RecordedOperation::EndPage:
                if (!pages.empty())
                    pages.back().ended = true;
                break;
            case RecordedOperation::Text:
                if (pages.empty())
                    ADD_FAILURE() << "text drawn before the first page: " << op.text.text;
                else
                    pages.back().texts.push_back(op.text);
                break;
            default: break;
            }
        }
        return pages;
    }

    // What the print functions draw in: MM_LOMETRIC and the print font.
    TEXTMETRIC Metrics(int pointSize)
    {
        const int mode = dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        font.CreatePointFont(pointSize, "Arial");
        CFont* old = dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        dc.SetMapMode(mode);
        return tm;
    }
    int TextWidth(int pointSize, const std::string& text)
    {
        const int mode = dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        font.CreatePointFont(pointSize, "Arial");
        CFont* old = dc.SelectObject(&font);
        const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
        dc.SelectObject(old);
        dc.SetMapMode(mode);
        return width;
    }

    CDC dc;

private:
    std::shared_ptr<RecordingSurface> surface_;
};

// The texts of a page, in order.
inline std::vector<std::string> TextsOf(const RecordedPage& page)
{
    std::vector<std::string> out;
    for (const TextRequest& t : page.texts)
        out.push_back(t.text);
    return out;
}
