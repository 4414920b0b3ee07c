// The mini-HTML layout on a surface with fixed metrics: measured, drawn and hit-tested.
#include "FakeTextSurface.h"
#include "FuzzSupport.h"

#include "text/HtmlRenderer.h"

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int width = 20 + data[0] * 2;
    const bool wrap = (data[1] & 1) != 0;
    const std::string_view text = fuzz::AsText(data + 2, size - 2);
    FakeSurface surface;
    THTMLOptions options;
    options.WordWrap = wrap;
    THTMLResults results;
    const TRect rect{0, 0, width, 400};
    mxHTMLDraw(surface, text, rect, options, results);
    options.MeasureOnly = false;
    options.HoveredLink = 1;
    mxHTMLDraw(surface, text, rect, options, results);
    options.HitTestOnly = true;
    options.HitX = width / 2;
    options.HitY = 10;
    mxHTMLDraw(surface, text, rect, options, results);
    mxStripHTMLTags(text);
    return 0;
}
