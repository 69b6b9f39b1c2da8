// The settings' page "Воспроизведение": the view's colour mode and playback.
#include "UfrmSettings.h"

#include "VoxtrelOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <iterator>

namespace {

// The order is part of the data: LoadPlaybackControls uses ColorBy() directly as the combo index,
// and StorePlaybackControls hands the index back to SetColorBy. Moving an entry would change what
// a stored value means. The macro only marks the texts for translation; PageText looks them up
// when the page is built.
constexpr const char* ColorModes[] = {QT_TRANSLATE_NOOP("TfrmSettings", "Вид перемещения"),
                                      QT_TRANSLATE_NOOP("TfrmSettings", "Подача"),
                                      QT_TRANSLATE_NOOP("TfrmSettings", "Обороты шпинделя"),
                                      QT_TRANSLATE_NOOP("TfrmSettings", "Глубина Z"),
                                      QT_TRANSLATE_NOOP("TfrmSettings", "Инструмент"),
                                      QT_TRANSLATE_NOOP("TfrmSettings", "Порядок программы")};
// Indexed by PlaybackRest() in the same way, so new entries belong at the end.
constexpr const char* Rests[] = {QT_TRANSLATE_NOOP("TfrmSettings", "Затемнённым"),
                                 QT_TRANSLATE_NOOP("TfrmSettings", "Скрытым"),
                                 QT_TRANSLATE_NOOP("TfrmSettings", "Как есть")};

// A text of the page in the user's language.
QString PageText(const char* ASource) {
    // The context must equal the one given to QT_TRANSLATE_NOOP, otherwise the lookup fails and
    // the source text is shown.
    return QCoreApplication::translate("TfrmSettings", ASource);
}

QComboBox* Combo(QWidget* Parent, const char* Name, QRect Geometry) {
    auto* C = new QComboBox(Parent);
    C->setObjectName(Name);
    C->setGeometry(Geometry);
    return C;
}

// Buddy takes the focus when the label's & shortcut is pressed, so the control has to be created
// before its label. Without a layout on the page, adjustSize gives the label the room its
// translated text needs.
QLabel* Label(QWidget* Parent, const char* Name, const char* Text, QPoint Pos, QWidget* Buddy) {
    auto* L = new QLabel(PageText(Text), Parent);
    L->setObjectName(Name);
    L->move(Pos);
    L->adjustSize();
    L->setBuddy(Buddy);
    return L;
}

// Position of Speed in the options' table, which is also its combo index because
// CreatePlaybackPage adds the items in table order.
int SpeedIndex(std::int32_t Speed) {
    const auto& S = TVoxtrelOptions::PlaybackSpeeds;
    return static_cast<int>(std::find(std::begin(S), std::end(S), Speed) - std::begin(S));
}

} // namespace

void TfrmSettings::CreatePlaybackPage() {
    tsPlayback = new QWidget;
    tsPlayback->setObjectName("tsPlayback");
    pcSettings->addTab(tsPlayback, tr("Воспроизведение"));
    auto* Group = new QGroupBox(tr(" Вид и воспроизведение "), tsPlayback);
    Group->setObjectName("gbPlayback");
    Group->setGeometry(8, 8, 377, 137);
    cbColorBy = Combo(Group, "cbColorBy", QRect(192, 22, 170, 22));
    for (const char* M : ColorModes)
        cbColorBy->addItem(PageText(M));
    Label(Group, "lblColorBy", QT_TRANSLATE_NOOP("TfrmSettings", "&Цвет по:"), QPoint(16, 26),
          cbColorBy);
    cbPlaybackSpeed = Combo(Group, "cbPlaybackSpeed", QRect(192, 50, 170, 22));
    // A positive speed is shown as a factor, so 10 would read "×10"; zero or less reads as "as
    // fast as possible".
    for (const std::int32_t S : TVoxtrelOptions::PlaybackSpeeds)
        cbPlaybackSpeed->addItem(S > 0 ? QStringLiteral("×%1").arg(S) : tr("Как можно быстрее"));
    Label(Group, "lblPlaybackSpeed", QT_TRANSLATE_NOOP("TfrmSettings", "С&корость:"),
          QPoint(16, 54), cbPlaybackSpeed);
    cbPlaybackRest = Combo(Group, "cbPlaybackRest", QRect(192, 78, 170, 22));
    for (const char* R : Rests)
        cbPlaybackRest->addItem(PageText(R));
    Label(Group, "lblPlaybackRest", QT_TRANSLATE_NOOP("TfrmSettings", "&Путь впереди показывать:"),
          QPoint(16, 82), cbPlaybackRest);
    edToolMarkerSize = new QSpinBox(Group);
    edToolMarkerSize->setObjectName("edToolMarkerSize");
    edToolMarkerSize->setGeometry(192, 106, 61, 22);
    // The range is set before LoadPlaybackControls fills in a value, since the spin box clamps
    // what it is given.
    edToolMarkerSize->setRange(TVoxtrelOptions::MinToolMarker, TVoxtrelOptions::MaxToolMarker);
    Label(Group, "lblToolMarkerSize", QT_TRANSLATE_NOOP("TfrmSettings", "&Размер инструмента:"),
          QPoint(16, 110), edToolMarkerSize);
    auto* Unit = new QLabel(tr("пикс."), Group);
    Unit->setObjectName("lblToolMarkerSizeUnit");
    Unit->move(260, 110);
}

// Needs FNewSettings set and the page's controls created.
void TfrmSettings::LoadPlaybackControls() {
    const TVoxtrelOptions& O = *FNewSettings;
    cbColorBy->setCurrentIndex(O.ColorBy());
    cbPlaybackSpeed->setCurrentIndex(SpeedIndex(O.PlaybackSpeed()));
    cbPlaybackRest->setCurrentIndex(O.PlaybackRest());
    edToolMarkerSize->setValue(O.ToolMarkerSize());
}

// Each control is compared with what the options report at this moment. A colour combo still at
// index 2 while ColorBy() gives 2 therefore calls no setter.
void TfrmSettings::StorePlaybackControls() {
    TVoxtrelOptions& O = *FNewSettings;
    if (cbColorBy->currentIndex() != O.ColorBy())
        O.SetColorBy(cbColorBy->currentIndex());
    // The combo holds no speeds, only positions, so the comparison is made between indexes and the
    // chosen index is turned back into a speed through the table.
    if (cbPlaybackSpeed->currentIndex() != SpeedIndex(O.PlaybackSpeed()))
        O.SetPlaybackSpeed(TVoxtrelOptions::PlaybackSpeeds[cbPlaybackSpeed->currentIndex()]);
    if (cbPlaybackRest->currentIndex() != O.PlaybackRest())
        O.SetPlaybackRest(cbPlaybackRest->currentIndex());
    if (edToolMarkerSize->value() != O.ToolMarkerSize())
        O.SetToolMarkerSize(edToolMarkerSize->value());
}
