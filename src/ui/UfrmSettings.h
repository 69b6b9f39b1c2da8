#pragma once
// The settings dialog: edits a viewer options object on two pages (display and
// parameters). The dialog exists only while EditSettings runs.
#include "VoxtrelOptions.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;
class TColorPickerButton;
class TmoxNumericEdit;
class TShape;

class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSettings(QWidget* Parent = nullptr);

    // The options being edited (the caller's object).
    TVoxtrelOptions* FNewSettings = nullptr;

    void LoadControls();
    void StoreControls();
    // The first numeric field whose text is no number, or nullptr.
    TmoxNumericEdit* UnreadableField() const;
    // OK: refused, with the field shown and marked, while a numeric field holds no number.
    void accept() override;
    void PaintPatternSquares();
    void PaintBitSquare(TShape* Shape, std::uint16_t Pattern);

    // Handlers.
    void SelectColorClick(TColorPickerButton* Sender);
    void trbArrowsSizeChange();
    void trbPickSensChange();
    void shBitMouseDown(TShape* Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons);

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QTabWidget* pcSettings = nullptr;
    // Page "Экран".
    QWidget* tsDisplay = nullptr;
    QGroupBox* gbColors = nullptr;
    QLabel* lblBackgroundColor = nullptr;
    TColorPickerButton* btnBackColor = nullptr;
    QLabel* lblCuttingColor = nullptr;
    TColorPickerButton* btnCutColor = nullptr;
    QLabel* lblMovingColor = nullptr;
    TColorPickerButton* btnFeedColor = nullptr;
    QGroupBox* gbArrowsSize = nullptr;
    QLabel* pnlArrowsSize = nullptr;
    QSlider* trbArrowsSize = nullptr;
    QCheckBox* chbArrowsVisible = nullptr;
    QGroupBox* gbFeedPattern = nullptr;
    TShape* shfBit[16] = {};
    QGroupBox* gbBoundPattern = nullptr;
    TShape* shbBit[16] = {};
    QCheckBox* chbShowFeed = nullptr;
    // Page "Параметры".
    QWidget* tsArcs = nullptr;
    QGroupBox* gbArcs = nullptr;
    QLabel* lblArcSegmentSize = nullptr;
    TmoxNumericEdit* edArcSegmentSize = nullptr;
    QCheckBox* chbSmoothSmallArcs = nullptr;
    QGroupBox* gbSelection = nullptr;
    QGroupBox* gbPickSens = nullptr;
    QLabel* pnlPickSens = nullptr;
    QSlider* trbPickSens = nullptr;
    QGroupBox* gbSelColor = nullptr;
    QLabel* lblSelFromColor = nullptr;
    TColorPickerButton* btnSelFromColor = nullptr;
    QLabel* SelToColor = nullptr;
    TColorPickerButton* btnSelToColor = nullptr;
    QLabel* lblSelWidth = nullptr;
    TmoxNumericEdit* edSelWidth = nullptr;
    QCheckBox* chbExtendedDialect = nullptr; // the RS274/NGC dialect
    // Page "Время": the machining-time estimate.
    QWidget* tsRunTime = nullptr;
    QGroupBox* gbRunTime = nullptr;
    QLabel* lblRapidSpeed = nullptr;
    TmoxNumericEdit* edRapidSpeed = nullptr;
    QLabel* lblAcceleration = nullptr;
    TmoxNumericEdit* edAcceleration = nullptr;
    QLabel* lblJunctionDeviation = nullptr;
    TmoxNumericEdit* edJunctionDeviation = nullptr;
    // Page "Язык": the language of the interface, taken at the next start.
    QWidget* tsLanguage = nullptr;
    QGroupBox* gbLanguage = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cbLanguage = nullptr; // item data: the option's value, "ru" or "en"
    QLabel* lblLanguageNextStart = nullptr;

    // Page "Воспроизведение": colour by, playback (UfrmSettings_playback.cpp).
    QWidget* tsPlayback = nullptr;
    QComboBox* cbColorBy = nullptr;
    QComboBox* cbPlaybackSpeed = nullptr;
    QComboBox* cbPlaybackRest = nullptr;
    QSpinBox* edToolMarkerSize = nullptr;

    QColorDialog* ColorDlg = nullptr;

private:
    void CreatePlaybackPage();
    void LoadPlaybackControls();
    // Stores only what was changed, so that a value the options read as their default stays
    // as the file has it.
    void StorePlaybackControls();
    void CreateDisplayPage();
    void CreateArcsPage();
    void CreateRunTimePage();
    void CreateLanguagePage();
    TColorPickerButton* CreateColorButton(QWidget* Parent, const char* Name, QRect Geometry);
    void CreatePatternSquares(QGroupBox* Group, const char* Prefix, TShape* (&Squares)[16]);
};

// Shows the dialog on AOptions; true when it was closed with OK, AOptions then holding the
// edited values. AOptions stays the caller's object.
bool EditSettings(TVoxtrelOptions& AOptions, QWidget* Parent = nullptr);
