#include "ConvertXForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>

#include "common/MessageSink.h"

#include <algorithm>
#include <climits>
#include <set>

namespace kam {
namespace {

constexpr int DialogWidth = 470;
constexpr int ImageSize = 16;

struct KindText {
    const char* BoxName;
    const char* Caption;
    const char* EditName;
    const char* TargetName;
    const char* ImageName;
};

constexpr KindText KindTexts[ConverterStepCount] = {
    {"cbIndex", "Index", "eIndex", "lIndex", "iIndex"},
    {"cbSpectra", "Spectra", "eSpectra", "lSpectra", "iSpectra"},
    {"cbBetaSpectra", "Beta-spectra", "eBetaSpectra", "lBetaSpectra", "iBetaSpectra"},
    {"cbAugerSpectra", "Auger spectra", "eAugerSpectra", "lAugerSpectra", "iAugerSpectra"},
    {"cbNeutronSpectra", "Neutron spectra", "eNeutronSpectra", "lNeutronSpectra",
     "iNeutronSpectra"},
};

// The two result images: a green tick for success, a red cross for failure.
QPixmap ResultPixmap(bool success) {
    QPixmap pixmap(ImageSize, ImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(success ? QColor(0, 150, 0) : QColor(200, 0, 0), 2.5));
    if (success) {
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return pixmap;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString JoinedWarnings(const std::vector<std::string>& warnings) {
    QStringList lines;
    for (const std::string& warning : warnings)
        lines << QString::fromStdString(warning);
    return lines.join('\n');
}

} // namespace

TConvertXForm::TConvertXForm(TRNXindex& index, const std::filesystem::path& rnxDir, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FIndex(index),
      FRNXDir(rnxDir) {
    setObjectName(QStringLiteral("ConvertXForm"));
    setWindowTitle(QStringLiteral("Converter"));
    setModal(true);
    ChooseNamesFile = [this] {
        QFileDialog dialog(this, QStringLiteral("Read from file"), Q(FRNXDir.string()),
                           QStringLiteral("Text files (*.txt)"));
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Source files:")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Target files:")), 0, 2);
    grid->itemAtPosition(0, 1)->widget()->setObjectName(QStringLiteral("lSource"));
    grid->itemAtPosition(0, 2)->widget()->setObjectName(QStringLiteral("lTarget"));
    BuildKinds(grid);
    layout->addLayout(grid);

    FBackup = new QCheckBox(QStringLiteral("Create backup copy"));
    FBackup->setObjectName(QStringLiteral("cbBackup"));
    FBackup->setChecked(true);
    FAdvanced = new QCheckBox(QStringLiteral("Advanced"));
    FAdvanced->setObjectName(QStringLiteral("cbAdvanced"));
    FAdvanced->setChecked(true);
    auto* options = new QHBoxLayout;
    options->addWidget(FBackup);
    options->addWidget(FAdvanced);
    options->addStretch();
    layout->addLayout(options);

    FProgress = new QProgressBar;
    FProgress->setObjectName(QStringLiteral("pbMain"));
    FProgress->setTextVisible(false);
    FProgress->setFixedHeight(14);
    QSizePolicy keep = FProgress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    FProgress->setSizePolicy(keep);
    FProgress->hide();
    layout->addWidget(FProgress);

    FStart = new QPushButton(QStringLiteral("&Start converting"));
    FStart->setObjectName(QStringLiteral("bbStartConv"));
    FClose = new QPushButton(QStringLiteral("&Close converter"));
    FClose->setObjectName(QStringLiteral("bbCloseDlg"));
    FExit = new QPushButton(QStringLiteral("E&xit from program"));
    FExit->setObjectName(QStringLiteral("bbExit"));
    FAdvancedButton = new QPushButton(QStringLiteral("Advanced"));
    FAdvancedButton->setObjectName(QStringLiteral("bbAdvanced"));
    for (QPushButton* button : {FStart, FClose, FExit, FAdvancedButton})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FStart);
    buttons->addWidget(FClose);
    buttons->addWidget(FExit);
    buttons->addStretch();
    buttons->addWidget(FAdvancedButton);
    layout->addLayout(buttons);
    connect(FStart, &QPushButton::clicked, this, &TConvertXForm::StartConverting);
    connect(FClose, &QPushButton::clicked, this, &TConvertXForm::CloseConverter);
    connect(FExit, &QPushButton::clicked, this, [this] { done(AbortResult); });
    connect(FAdvancedButton, &QPushButton::clicked, this, [this] { ShowList(!FListShown); });

    BuildList();
    layout->addWidget(FList, 1);
    FillList();
    UpdateAdvancedEnabled();
    UpdateStartEnabled();
    setFixedWidth(DialogWidth);
    ShowList(FAdvancedButton->isEnabled());
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TConvertXForm::BuildKinds(QGridLayout* grid) {
    const TConverterSettings defaults;
    for (int s = 0; s < ConverterStepCount; ++s) {
        const KindText& text = KindTexts[s];
        KindRow& row = FKinds[static_cast<std::size_t>(s)];
        row.Box = new QCheckBox(QString::fromLatin1(text.Caption));
        row.Box->setObjectName(QString::fromLatin1(text.BoxName));
        row.Box->setChecked(true);
        row.Source = new QLineEdit(Q(defaults.Sources[static_cast<std::size_t>(s)]));
        row.Source->setObjectName(QString::fromLatin1(text.EditName));
        row.Target = new QLabel(QString::fromLatin1(ConverterTargets[static_cast<std::size_t>(s)]));
        row.Target->setObjectName(QString::fromLatin1(text.TargetName));
        row.Image = new QLabel;
        row.Image->setObjectName(QString::fromLatin1(text.ImageName));
        row.Image->setFixedSize(ImageSize, ImageSize);
        grid->addWidget(row.Box, s + 1, 0);
        grid->addWidget(row.Source, s + 1, 1);
        grid->addWidget(row.Target, s + 1, 2);
        grid->addWidget(row.Image, s + 1, 3);
        const auto step = static_cast<TConverterStep>(s);
        connect(row.Box, &QCheckBox::toggled, this, [this, step] { KindToggled(step); });
    }
    grid->setColumnStretch(1, 1);
}

void TConvertXForm::BuildList() {
    FList = new QListWidget;
    FList->setObjectName(QStringLiteral("clbRNuclides"));
    FList->setFlow(QListView::TopToBottom);
    FList->setWrapping(true);
    FList->setResizeMode(QListView::Adjust);
    FList->setUniformItemSizes(true);
    FList->setGridSize(QSize((DialogWidth - 40) / 4, 18));
    FList->viewport()->installEventFilter(this);
    FListMenu = new QMenu(FList);
    connect(FListMenu->addAction(QStringLiteral("Check all")), &QAction::triggered, this,
            [this] { CheckAll(true); });
    connect(FListMenu->addAction(QStringLiteral("Uncheck all")), &QAction::triggered, this,
            [this] { CheckAll(false); });
    FListMenu->addSeparator();
    connect(FListMenu->addAction(QStringLiteral("Read from file...")), &QAction::triggered, this,
            [this] {
                if (const QString path = ChooseNamesFile(); !path.isEmpty())
                    ReadNamesFromFile(path);
            });
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FListMenu->popup(FList->viewport()->mapToGlobal(at)); });
}

void TConvertXForm::FillList() {
    FList->clear();
    for (int i = 0; i < FIndex.RecordCount(); ++i) {
        auto* item = new QListWidgetItem(Q(FIndex.Record(i).RNXname.str()), FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TConvertXForm::CheckAll(bool checked) {
    for (int i = 0; i < FList->count(); ++i)
        FList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TConvertXForm::ReadNamesFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    std::set<QString> names;
    QTextStream in(&file);
    while (!in.atEnd())
        names.insert(in.readLine());
    for (int i = 0; i < FList->count(); ++i)
        if (names.contains(FList->item(i)->text()))
            FList->item(i)->setCheckState(Qt::Checked);
    return true;
}

bool TConvertXForm::TargetExists(const char* name) const {
    std::error_code error;
    return std::filesystem::exists(FRNXDir / name, error);
}

void TConvertXForm::KindToggled(TConverterStep step) {
    KindRow& row = FKinds[Slot(step)];
    // Without an index in the folder the index must be built.
    if (step == TConverterStep::Index && !row.Box->isChecked() && !TargetExists(IndexFileName)) {
        row.Box->setChecked(true);
        return;
    }
    row.Source->setEnabled(row.Box->isChecked());
    row.Target->setEnabled(row.Box->isChecked());
    UpdateStartEnabled();
}

void TConvertXForm::UpdateStartEnabled() {
    bool any = false;
    for (const KindRow& row : FKinds)
        any = any || row.Box->isChecked();
    FStart->setEnabled(any && !FBusy);
}

void TConvertXForm::UpdateAdvancedEnabled() {
    FAdvancedButton->setEnabled(TargetExists(IndexFileName) && !FBusy);
    FAdvanced->setEnabled(FAdvancedButton->isEnabled());
    if (!FAdvancedButton->isEnabled() && !FBusy)
        ShowList(false);
}

void TConvertXForm::ShowList(bool shown) {
    FListShown = shown;
    FList->setVisible(shown);
    setFixedHeight(shown ? HeightWithList : HeightWithoutList);
}

void TConvertXForm::SetImage(std::size_t slot, std::optional<bool> result) {
    FImages[slot] = result;
    QLabel* image = FKinds[slot].Image;
    if (result)
        image->setPixmap(ResultPixmap(*result));
    image->setVisible(result.has_value());
}

void TConvertXForm::SetBusy(bool busy) {
    FBusy = busy;
    for (QWidget* widget : {static_cast<QWidget*>(FClose), static_cast<QWidget*>(FExit),
                            static_cast<QWidget*>(FList), static_cast<QWidget*>(FBackup)})
        widget->setEnabled(!busy);
    for (const KindRow& row : FKinds)
        row.Box->setEnabled(!busy);
    UpdateStartEnabled();
    UpdateAdvancedEnabled();
}

TConverterSettings TConvertXForm::Settings() const {
    TConverterSettings settings;
    settings.RNXDir = FRNXDir;
    for (std::size_t s = 0; s < FKinds.size(); ++s) {
        settings.Enabled[s] = FKinds[s].Box->isChecked();
        settings.Sources[s] = FKinds[s].Source->text().trimmed().toStdString();
    }
    settings.Backup = FBackup->isChecked();
    settings.Advanced = FAdvanced->isChecked() && TargetExists(IndexFileName);
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->checkState() == Qt::Checked)
            settings.Ticked.insert(FList->item(i)->text().toStdString());
    return settings;
}

void TConvertXForm::StartConverting() {
    if (FBusy)
        return;
    for (std::size_t s = 0; s < FKinds.size(); ++s)
        SetImage(s, std::nullopt);
    FProgress->setValue(0);
    FProgress->show();
    const TConverterSettings settings = Settings();
    SetBusy(true);
    FLastProgress = 0;
    TDecayConverter converter(FIndex);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    converter.OnProgressMaximum = [this](long long maximum) {
        FProgress->setMaximum(static_cast<int>(std::min<long long>(maximum, INT_MAX)));
        FProgress->setValue(0);
    };
    // The window keeps answering while the files are written.
    converter.OnProgress = [this, &sinceEvents](long long position) {
        FLastProgress = std::max(FLastProgress, position);
        if (sinceEvents.elapsed() < 30)
            return;
        FProgress->setValue(static_cast<int>(std::min<long long>(position, FProgress->maximum())));
        QCoreApplication::processEvents();
        sinceEvents.restart();
    };
    FLastResult = converter.Run(settings);
    FProgress->hide();
    SetBusy(false);
    for (std::size_t s = 0; s < FKinds.size(); ++s) {
        SetImage(s, FLastResult.Images[s]);
        FKinds[s].Image->setToolTip(JoinedWarnings(FLastResult.Warnings[s]));
    }
    FConverted = FConverted || FLastResult.Committed;
    ReportOutcome(settings);
    UpdateAdvancedEnabled();
    if (FLastResult.IndexRewritten) {
        FillList();
        FRefreshSelector = true;
    }
}

void TConvertXForm::ReportOutcome(const TConverterSettings& settings) const {
    QStringList warnings;
    for (const auto& stepWarnings : FLastResult.Warnings)
        if (!stepWarnings.empty())
            warnings << JoinedWarnings(stepWarnings);
    if (!warnings.isEmpty())
        MessageSink().Show("Warning", warnings.join('\n').toStdString(), MessageKind::Warning,
                           MessageButtons::Ok);
    const bool ran = std::any_of(FLastResult.Steps.begin(), FLastResult.Steps.end(),
                                 [](TStepResult step) { return step != TStepResult::NotRun; });
    if (!FLastResult.Committed && ran)
        ShowErrorMessage("Error", NothingReplacedText(settings.RNXDir));
}

void TConvertXForm::CloseConverter() {
    if (FBusy)
        return;
    if (TargetExists(IndexFileName) && TargetExists(SpectraFileName) && TargetExists(BetaFileName))
        accept();
}

bool TConvertXForm::eventFilter(QObject* watched, QEvent* event) {
    // Four columns of names across the list, whatever its width.
    if (event->type() == QEvent::Resize && watched == FList->viewport())
        FList->setGridSize(QSize(std::max(40, (FList->viewport()->width() - 2) / 4), 18));
    return QDialog::eventFilter(watched, event);
}

void TConvertXForm::reject() {
    CloseConverter();
}

} // namespace kam
