// Renders decay chain diagrams into one picture for looking at: the U-238 series in the three
// title views, Cs-137 with stable boxes, Cf-252 with fission and the ancestors of Pb-210.
// Usage: decaychain_gallery [out.png]
#include "BuiltInDecayData.h"
#include "QSRNXDecayChainControl.h"

#include <QApplication>
#include <QPainter>

using namespace kam;

namespace {

struct Shot {
    const char* Root;
    TQSChainView ChainView;
    TQSRNXView RNXView;
    bool Stable;
    bool Fission;
};

constexpr Shot Shots[] = {
    {"U-238", TQSChainView::cvDaughters, TQSRNXView::nvMassRight, false, true},
    {"U-238", TQSChainView::cvDaughters, TQSRNXView::nvMassLeft, true, false},
    {"U-238", TQSChainView::cvDaughters, TQSRNXView::nvMassCharge, true, true},
    {"Cs-137", TQSChainView::cvDaughters, TQSRNXView::nvMassCharge, true, false},
    {"Cf-252", TQSChainView::cvDaughters, TQSRNXView::nvMassCharge, false, true},
    {"Pb-210", TQSChainView::cvAncestors, TQSRNXView::nvMassCharge, false, false},
};

// The fonts the decay data viewer gives its diagram.
TQSDecayChainLook ViewerLook() {
    TQSDecayChainLook look;
    look.RNXFont.setPixelSize(15);
    look.HalfLifeTimeFont.setPixelSize(13);
    look.YieldFont.setPixelSize(13);
    return look;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "decaychain-gallery.png";
    TRNXindex& index = RNXIndex();
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);

    std::vector<QImage> images;
    for (const Shot& shot : Shots) {
        TQSRNXDecayChainControl control(index);
        control.resize(100, 100);
        control.SetLook(ViewerLook());
        control.SetChainView(shot.ChainView);
        control.SetRNXView(shot.RNXView);
        control.SetShowStable(shot.Stable);
        control.SetShowSF(shot.Fission);
        control.SetRNXnode(index.FindRNX(shot.Root));
        images.push_back(control.DrawingImage().copy());
    }
    // Three pictures a row.
    int width = 0, height = 0;
    for (std::size_t row = 0; row < images.size(); row += 3) {
        int rowWidth = 0, rowHeight = 0;
        for (std::size_t i = row; i < std::min(images.size(), row + 3); ++i) {
            rowWidth += images[i].width() + 10;
            rowHeight = std::max(rowHeight, images[i].height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + 10;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (std::size_t row = 0; row < images.size(); row += 3) {
        int x = 0, rowHeight = 0;
        for (std::size_t i = row; i < std::min(images.size(), row + 3); ++i) {
            painter.drawImage(x, y, images[i]);
            x += images[i].width() + 10;
            rowHeight = std::max(rowHeight, images[i].height());
        }
        y += rowHeight + 10;
    }
    painter.end();
    return sheet.save(out) ? 0 : 1;
}
