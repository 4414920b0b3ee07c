#include "QSRNXDecayChainControl.h"
#include "BuiltInDecayData.h"
#include "DemoDecayIndex.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

const TQSRNXBox* FindBox(const TQSDecayChainLayout& layout, const char* name) {
    for (const auto* chain : {&layout.DChain(), &layout.AChain()}) {
        for (const TQSRNXBox* box : *chain) {
            if (box->RNXname.str() == name)
                return box;
        }
    }
    return nullptr;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

class DecayChainControlTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TQSRNXDecayChainControl> Make(const char* root, int width = 600,
                                                  int height = 400) {
        auto control = std::make_unique<TQSRNXDecayChainControl>(DemoIndex());
        control->resize(width, height);
        control->show();
        control->SetRNXnode(DemoIndex().FindRNX(root));
        control->Layout();
        return control;
    }

    // A point of the box in the viewport's coordinates.
    static QPoint InView(TQSRNXDecayChainControl& control, const TQSRNXBox& box, int dx = 5,
                         int dy = 5) {
        return QPoint(box.Left + dx - control.horizontalScrollBar()->value(),
                      box.Top + dy - control.verticalScrollBar()->value());
    }

private slots:
    void ClickReportsTheBoxOnReleaseInside() {
        auto control = Make("Pa-227");
        QSignalSpy clicks(control.get(), &TQSRNXDecayChainControl::OnRNBoxClick);
        const TQSRNXBox* box = FindBox(control->Layout(), "Th-227");
        QVERIFY(box);
        QWidget* view = control->viewport();
        const QPoint at = InView(*control, *box);
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
        SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, {}, {});
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).value<TRNXnode>().RNXname.str(), std::string("Th-227"));

        // Pressed, dragged out and released outside: nothing.
        box = FindBox(control->Layout(), "Th-227");
        const QPoint inside = InView(*control, *box);
        const QPoint outside = inside - QPoint(30, 30);
        SendMouse(view, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton, {});
        SendMouse(view, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton, {});
        SendMouse(view, QEvent::MouseButtonRelease, outside, Qt::LeftButton, {}, {});
        QCOMPARE(clicks.count(), 1);
    }

    void PressedBoxIsDrawnSunkenUntilLeft() {
        auto control = Make("Pa-227");
        const TQSRNXBox* box = FindBox(control->Layout(), "Ac-223");
        const QImage raised = control->DrawingImage().copy(
            box->Left, box->Top, control->Layout().BoxWidth(), control->Layout().BoxHeight());
        QWidget* view = control->viewport();
        const QPoint at = InView(*control, *box);
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
        const auto part = [&] {
            return control->DrawingImage().copy(box->Left, box->Top, control->Layout().BoxWidth(),
                                                control->Layout().BoxHeight());
        };
        QVERIFY(part() != raised);
        SendMouse(view, QEvent::MouseMove, at - QPoint(40, 40), Qt::NoButton, Qt::LeftButton, {});
        QCOMPARE(part(), raised);
        SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, {});
        QVERIFY(part() != raised);
        SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, {}, {});
        // Raised again; the click leaves it highlighted.
        QCOMPARE(control->HighlightedName(), std::string("Ac-223"));
        control->ClearHighlight();
        QCOMPARE(part(), raised);
    }

    void DragWithAltLandsExactlyOtherwiseSnaps_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("snaps");
        QTest::newRow("alt") << int(Qt::AltModifier) << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << true;
    }

    void DragWithAltLandsExactlyOtherwiseSnaps() {
        QFETCH(int, modifiers);
        QFETCH(bool, snaps);
        auto control = Make("Pa-227");
        QSignalSpy moves(control.get(), &TQSRNXDecayChainControl::OnRNBoxMove);
        QSignalSpy clicks(control.get(), &TQSRNXDecayChainControl::OnRNBoxClick);
        const TQSRNXBox* box = FindBox(control->Layout(), "Th-227");
        const int left = box->Left, top = box->Top;
        const auto keys = Qt::KeyboardModifiers(modifiers);
        QWidget* view = control->viewport();
        const QPoint at = InView(*control, *box);
        const QPoint to = at + QPoint(37, 23);
        SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
        SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, keys);
        SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, {}, keys);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(clicks.count(), 0);
        const TQSDecayChainLayout& layout = control->Layout();
        const TChainPoint exact{left + 37, top + 23};
        const TChainPoint expected = snaps ? layout.SnapToGrid(exact) : exact;
        QCOMPARE(moves.at(0).at(0).toString(), QString("Th-227"));
        QCOMPARE(moves.at(0).at(1).toInt(), expected.X);
        QCOMPARE(moves.at(0).at(2).toInt(), expected.Y);
        QCOMPARE(FindBox(layout, "Th-227")->Left, expected.X);
        QCOMPARE(FindBox(layout, "Th-227")->Top, expected.Y);
        if (snaps)
            QCOMPARE(expected.X, left);
    }

    void ContextMenuFollowsLanguageAndSettings() {
        auto control = Make("Cs-137");
        const auto texts = [&] {
            QStringList list;
            for (QAction* action : control->ContextMenu()->actions())
                list << (action->isSeparator() ? QString("-")
                                               : action->text() + (action->isChecked() ? "+" : ""));
            return list;
        };
        QCOMPARE(texts(),
                 (QStringList{"&3D+", "&Half-life period+", "&Yield+", "&Mode of decay+", "&Stable",
                              "Spontaneous &fission", "-", "Atomic mass on the &right",
                              "Atomic mass on the &left", "Atomic mass and char&ge+", "-",
                              "&Daughters+", "&Ancestors", "All"}));
        control->SetShowStable(true);
        control->SetLanguage(TQSLanguage::l_Russian);
        const QStringList russian = texts();
        QCOMPARE(russian.at(4), QString("Ста&бильные+"));
        QCOMPARE(russian.at(13), QString("&Все"));

        // Items act, radio items exclusively.
        QSignalSpy viewChanges(control.get(), &TQSRNXDecayChainControl::OnChangeRNXView);
        control->ContextMenu()->actions().at(7)->trigger();
        QCOMPARE(control->RNXView(), TQSRNXView::nvMassRight);
        QCOMPARE(viewChanges.count(), 1);
        control->ContextMenu()->actions().at(12)->trigger();
        QCOMPARE(control->ChainView(), TQSChainView::cvAncestors);
        control->ContextMenu()->actions().at(0)->trigger();
        QCOMPARE(control->Settings().IsBox3D, false);
        QCOMPARE(texts().mid(11), (QStringList{"&Дочерние", "&Материнские+", "&Все"}));

        // Only the visible groups, with one separator between them.
        TQSDecayChainLook look = control->Look();
        look.PopupMenuOptions =
            int(TQSPopupMenuOption::dpmoMain) | int(TQSPopupMenuOption::dpmoChainView);
        control->SetLook(look);
        QCOMPARE(texts().size(), 10);
        QCOMPARE(texts().count("-"), 1);
    }

    void AClickedBoxIsHighlightedUntilANewRoot() {
        auto control = Make("Cs-137");
        const TQSRNXBox* ba = FindBox(control->Layout(), "Ba-137m");
        QVERIFY(ba);
        QSignalSpy clicks(control.get(), &TQSRNXDecayChainControl::OnRNBoxClick);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, InView(*control, *ba));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(control->HighlightedName(), std::string("Ba-137m"));
        ba = FindBox(control->Layout(), "Ba-137m");
        const QColor highlight = control->palette().color(QPalette::Highlight);
        QCOMPARE(QColor(control->DrawingImage().pixel(ba->Left + 1, ba->Top + 10)), highlight);
        const TQSRNXBox* cs = FindBox(control->Layout(), "Cs-137");
        QVERIFY(QColor(control->DrawingImage().pixel(cs->Left + 1, cs->Top + 10)) != highlight);
        control->SetRNXnode(DemoIndex().FindRNX("Co-60"));
        QCOMPARE(control->HighlightedName(), std::string());
    }

    void NoTwoArrowLabelsOverlap() {
        for (const char* root : {"U-238", "Th-232", "U-235", "Np-237"}) {
            auto control = Make(root);
            const std::vector<TQSChainArrow>& arrows = control->Arrows();
            QVERIFY2(arrows.size() > 5, root);
            for (std::size_t i = 0; i < arrows.size(); ++i) {
                const QRect a(arrows[i].TextLeft, arrows[i].TextTop, arrows[i].TextWidth,
                              arrows[i].TextHeight);
                for (std::size_t j = 0; j < i; ++j) {
                    const QRect b(arrows[j].TextLeft, arrows[j].TextTop, arrows[j].TextWidth,
                                  arrows[j].TextHeight);
                    QVERIFY2(
                        a.isEmpty() || b.isEmpty() || !a.intersects(b),
                        qPrintable(QString("%1: %2 and %3")
                                       .arg(root, QString::fromStdString(arrows[i].DrawnText()),
                                            QString::fromStdString(arrows[j].DrawnText()))));
                }
            }
        }
    }

    void KeysScroll() {
        auto control = Make("U-238", 300, 200);
        QScrollBar* vertical = control->verticalScrollBar();
        QVERIFY(vertical->maximum() > control->height());
        QCOMPARE(vertical->value(), 0);
        QTest::keyClick(control.get(), Qt::Key_PageDown);
        QCOMPARE(vertical->value(), control->height());
        QTest::keyClick(control.get(), Qt::Key_Down);
        QCOMPARE(vertical->value(), control->height() + vertical->singleStep());
        QTest::keyClick(control.get(), Qt::Key_End);
        QCOMPARE(vertical->value(), vertical->maximum());
        QTest::keyClick(control.get(), Qt::Key_PageUp);
        QCOMPARE(vertical->value(), vertical->maximum() - control->height());
        QTest::keyClick(control.get(), Qt::Key_Home);
        QCOMPARE(vertical->value(), 0);
    }

    void InitialScrollByView_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("daughters") << int(TQSChainView::cvDaughters);
        QTest::newRow("ancestors") << int(TQSChainView::cvAncestors);
        QTest::newRow("all") << int(TQSChainView::cvAll);
    }

    void InitialScrollByView() {
        QFETCH(int, view);
        auto control = Make("Rn-222", 300, 200);
        control->SetChainView(static_cast<TQSChainView>(view));
        const TQSDecayChainLayout& layout = control->Layout();
        QScrollBar* vertical = control->verticalScrollBar();
        const int bar = control->horizontalScrollBar()->isVisible()
                            ? control->horizontalScrollBar()->height()
                            : 0;
        QCOMPARE(vertical->value(), layout.InitialVerticalScroll(control->height(), bar));
        if (view == int(TQSChainView::cvAncestors))
            QCOMPARE(vertical->value(), vertical->maximum());
        if (view == int(TQSChainView::cvAll)) {
            // The root is in sight.
            const TQSRNXBox& root = *layout.DChain().front();
            QVERIFY(root.Top >= vertical->value());
            QVERIFY(root.Top + layout.BoxHeight() <= vertical->value() + control->height());
        }
    }

    void ArrowsTakeTheColourOfTheirMode() {
        auto control = Make("Cf-252");
        TQSDecayChainLook look = control->Look();
        look.SameDecayColor = false;
        control->SetLook(look);
        control->SetShowSF(true);
        const TQSDecayChainLayout& layout = control->Layout();
        const QImage& image = control->DrawingImage();
        const TQSRNXBox* curium = FindBox(layout, "Cm-248");
        QVERIFY(curium);
        // The alpha arrow runs straight down into Cm-248's top centre.
        const int x = curium->Left + layout.BoxWidth() / 2;
        QCOMPARE(image.pixelColor(x, curium->Top - layout.BoxDeltaY() / 2),
                 QColor(0, 0, 0x80)); // AlphaColor 0x00800000
        // The fission arrow is dotted in SFColor: some of its pixels are yellow.
        int yellow = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int xx = 0; xx < image.width(); ++xx)
                yellow += image.pixelColor(xx, y) == QColor(0xFF, 0xFF, 0);
        }
        QVERIFY(yellow > 10);
    }

    void ImageIsRedrawnOnlyWhenStale() {
        auto control = Make("Cs-137");
        const qint64 first = control->DrawingImage().cacheKey();
        control->viewport()->repaint();
        QCOMPARE(control->DrawingImage().cacheKey(), first);
        control->SetShowYield(false);
        QVERIFY(control->DrawingImage().cacheKey() != first);
    }

    void HandCursorOnlyOverBoxesThatReact() {
        auto control = Make("Cs-137");
        control->SetShowStable(true);
        const TQSDecayChainLayout& layout = control->Layout();
        QWidget* view = control->viewport();
        for (const TQSRNXBox* box : layout.DChain()) {
            SendMouse(view, QEvent::MouseMove, InView(*control, *box), Qt::NoButton, {}, {});
            QCOMPARE(view->cursor().shape(),
                     box->IsStable ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
        SendMouse(view, QEvent::MouseMove, InView(*control, *layout.DChain().front()), Qt::NoButton,
                  {}, Qt::ShiftModifier);
        QCOMPARE(view->cursor().shape(), Qt::SizeAllCursor);
    }

    void WithoutARootOnlyTheBackground() {
        TQSRNXDecayChainControl control(DemoIndex());
        control.resize(200, 100);
        const QImage& image = control.DrawingImage();
        const QColor background = control.palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(100, 50), background);
        QVERIFY(control.Layout().DChain().empty());
    }
};

QTEST_MAIN(DecayChainControlTest)
#include "QSRNXDecayChainControlTest.moc"
