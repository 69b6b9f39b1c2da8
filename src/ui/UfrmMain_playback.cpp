// Playing the program back in the machine's time, colouring the path by a quantity, and the
// ruler.
#include "UfrmMain.h"

#include "BusyState.h"
#include "ColorBy.h"
#include "ErrorDisplay.h"
#include "Errors.h"
#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "LocaleFormat.h"
#include "OptionStyles.h"
#include "PlaybackBar.h"
#include "PlaybackIndex.h"
#include "PlaybackIndexJob.h"
#include "PlaybackSplit.h"
#include "PlaybackTexts.h"
#include "Ruler.h"
#include "ShortcutText.h"
#include "StandardViews.h"
#include "ToolpathScene.h"
#include "ToolpathStyle.h"
#include "ViewOverlay.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"
#include "moxStatusBar.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

// Plays the loaded program back in machine time, colours the path by a quantity and measures
// between two picked nodes, all on the state in this struct, which the window reaches through
// FPlay. A command goes through StartPlayback, which needs a current time index and splits the
// picture; then Moment is set and ShowPlaybackMoment passes the tool's place to the split, the
// overlay, the bar and the status bar. Without a current index the command waits in Pending while
// a job builds one, and LookAfterPlaybackIndex runs it afterwards. CreatePlaybackActions has to
// come first, since the menus and the bar use its actions.
struct TPlaybackUi {
    QAction* acPlayPause = nullptr;
    QAction* acToStart = nullptr;
    QAction* acToEnd = nullptr;
    QAction* acLineForward = nullptr;
    QAction* acLineBack = nullptr;
    QAction* acMoveForward = nullptr;
    QAction* acMoveBack = nullptr;
    QAction* acFaster = nullptr;
    QAction* acSlower = nullptr;
    QAction* acLeave = nullptr;
    QAction* acFollow = nullptr;
    QAction* acRuler = nullptr;
    std::vector<QAction*> Speeds;     // in the order of TVoxtrelOptions::PlaybackSpeeds
    std::vector<QAction*> ColorModes; // by ColorBy number
    TPlaybackBar* Bar = nullptr;
    TViewOverlay* Overlay = nullptr;
    QTimer* Timer = nullptr;
    QTimer* RestTimer = nullptr; // the exact picture once playback has rested a moment
    QElapsedTimer Clock;

    TPlaybackIndex Index;
    std::shared_ptr<const TPointsStorage> IndexedPoints; // what Index was built for
    // Has a meaning only while IndexedPoints is set; PlaybackIndexCurrent compares the two
    // together.
    TMotionSettings IndexedSettings;
    // The index being built aside, the command that waits for it, and the timer that looks
    // after it; the index is wanted once the program's first whole picture is on screen.
    std::unique_ptr<TPlaybackIndexJob> Job;
    // Holds one command at most: a later one replaces it, and cancelling the build drops it.
    std::function<void()> Pending;
    QTimer* JobTimer = nullptr;
    // A wish only: the handler of frameSwapped acts on it after a frame with the complete picture,
    // and PreparePlaybackIndex clears it.
    bool WantIndex = false;
    TPlaybackSplit Split;
    bool Active = false;          // the picture is split at Moment
    double ProgressDeviation = 0; // the simplification of the part run of the run in progress
    bool Playing = false;
    // Seconds of program time, kept between 0 and Index.Seconds(); 0 again when playback is left.
    double Moment = 0;
    // The line last shown in the text list; -1 makes the next ShowPlaybackMoment show its line
    // whatever it is.
    std::int32_t ShownLine = -1;
    TPlaybackIndex::TMoment Tool;

    // Two points at most: the click after a finished measurement starts a new one.
    std::vector<TVector3d> RulerPoints;
    QString RulerReading;
};

namespace {

// A speed of 10 gives "×10", while 0 stands for one move per tick and gets the text caption,
// without the ampersand that marks a menu's access key.
QString SpeedCaption(std::int32_t Speed) {
    return Speed > 0 ? QStringLiteral("×%1").arg(Speed)
                     : PlaybackText(PlaybackTexts::AsFastAsDrawn).remove(QLatin1Char('&'));
}

// The tool's position as the status bar shows an entry's: "%8.3f : %8.3f : %8.3f".
QString PositionText(double X, double Y, double Z) {
    // Pads to eight characters, so 12.5 becomes two spaces and "12.500" and the columns stay
    // aligned. A longer number is not cut, it only widens its column.
    const auto Padded = [](double V) {
        return QString::fromStdString(FormatFixed(V, 3, GuiDecimalSeparator()))
            .rightJustified(8, QLatin1Char(' '));
    };
    return Padded(X) + QStringLiteral(" : ") + Padded(Y) + QStringLiteral(" : ") + Padded(Z);
}

// The comparison is exact: the smallest change in one of the three values makes an existing index
// out of date.
bool SameSettings(const TMotionSettings& A, const TMotionSettings& B) {
    return A.RapidSpeed == B.RapidSpeed && A.Acceleration == B.Acceleration &&
           A.JunctionDeviation == B.JunctionDeviation;
}

} // namespace

// ---- Controls ------------------------------------------------------------------------------

void TfrmMain::CreatePlaybackActions() {
    FPlay = std::make_shared<TPlaybackUi>();
    TPlaybackUi& U = *FPlay;
    // Makes an action whose command runs under Guarded as a View command. Run is captured by
    // value, because the connection lives on after this call and its parameters are gone.
    const auto Make = [this](const char* Name, const char* Caption, QKeySequence Key,
                             std::function<void()> Run) {
        auto* A = new QAction(PlaybackText(Caption), this);
        A->setObjectName(QString::fromLatin1(Name));
        A->setStatusTip(PlaybackText(Caption).remove(QLatin1Char('&')));
        if (!Key.isEmpty()) {
            A->setShortcut(Key);
            A->setShortcutContext(Qt::WindowShortcut);
        }
        connect(A, &QAction::triggered, this, [this, Run] { Guarded(TCommand::View, Run); });
        return A;
    };
    using namespace PlaybackTexts;
    U.acPlayPause = Make("acPlayPause", PlayPause, Qt::Key_Space, [this] { PlayOrPause(); });
    U.acToStart = Make("acPlayToStart", ToStart, Qt::CTRL | Qt::Key_Home, [this] { SeekTo(0); });
    // The end need not be known here, when there may be no index yet: SeekTo clamps infinity to
    // the program's length.
    U.acToEnd = Make("acPlayToEnd", ToEnd, Qt::CTRL | Qt::Key_End, [this] { SeekTo(INFINITY); });
    // Builds a step command from one of the index's search methods. The same two calls appear
    // twice: inside StartPlayback's argument for when the index still has to be built, and below
    // for when it is there. The target is worked out only when the step runs, as it needs both the
    // index and the moment of that time.
    const auto Step = [this](double (TPlaybackIndex::*To)(double) const) {
        return [this, To] {
            if (!StartPlayback([this, To] {
                    SetPlaying(false);
                    SeekTo((FPlay->Index.*To)(FPlay->Moment));
                }))
                return;
            SetPlaying(false);
            SeekTo((FPlay->Index.*To)(FPlay->Moment));
        };
    };
    U.acLineForward = Make("acPlayLineForward", LineForward, Qt::CTRL | Qt::Key_Right,
                           Step(&TPlaybackIndex::NextLine));
    U.acLineBack = Make("acPlayLineBack", LineBack, Qt::CTRL | Qt::Key_Left,
                        Step(&TPlaybackIndex::PreviousLine));
    U.acMoveForward = Make("acPlayMoveForward", MoveForward, Qt::ALT | Qt::Key_Right,
                           Step(&TPlaybackIndex::NextMove));
    U.acMoveBack = Make("acPlayMoveBack", MoveBack, Qt::ALT | Qt::Key_Left,
                        Step(&TPlaybackIndex::PreviousMove));
    U.acFaster = Make("acPlayFaster", Faster, Qt::CTRL | Qt::Key_Up, [this] { ChangeSpeed(1); });
    U.acSlower = Make("acPlaySlower", Slower, Qt::CTRL | Qt::Key_Down, [this] { ChangeSpeed(-1); });
    U.acLeave = Make("acPlayLeave", Leave, Qt::CTRL | Qt::Key_Space, [this] { LeavePlayback(); });
    // Switching it on during playback takes effect at once, even when paused. The action's checked
    // state has already changed when triggered arrives, so ShowPlaybackMoment sees the new one.
    U.acFollow = Make("acPlayFollow", Follow, Qt::CTRL | Qt::Key_F, [this] {
        if (FPlay->Active)
            ShowPlaybackMoment();
    });
    U.acFollow->setCheckable(true);
    auto* SpeedGroup = new QActionGroup(this);
    for (const std::int32_t S : TVoxtrelOptions::PlaybackSpeeds) {
        const QByteArray Name = "acPlaySpeed" + QByteArray::number(S);
        QAction* A = Make(Name.constData(), "", {}, [this, S] { SetPlaybackSpeed(S); });
        A->setText(S > 0 ? QStringLiteral("×%1").arg(S) : PlaybackText(AsFastAsDrawn));
        A->setCheckable(true);
        SpeedGroup->addAction(A);
        U.Speeds.push_back(A);
    }
    // An action group is exclusive by default, so checking one mode unchecks the one before.
    auto* ColorGroup = new QActionGroup(this);
    for (std::int32_t M = 0; M < ColorByCount; ++M) {
        const QByteArray Name = "acColorBy" + QByteArray::number(M);
        // Mode 0 gets Ctrl+1, mode 1 gets Ctrl+2 and so on, as Qt numbers the digit keys in
        // sequence; this holds for nine modes at most.
        QAction* A =
            Make(Name.constData(), ColorModes[M], QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + M)),
                 [this, M] { SetColorBy(M); });
        A->setCheckable(true);
        ColorGroup->addAction(A);
        U.ColorModes.push_back(A);
    }
    // The command is empty because the work hangs on toggled below, which also comes when code
    // changes the checked state, as SetRulerMode does.
    U.acRuler = Make("acRuler", PlaybackTexts::Ruler, Qt::CTRL | Qt::Key_R, [] {});
    U.acRuler->setCheckable(true);
    connect(U.acRuler, &QAction::toggled, this, [this](bool On) { SetRulerMode(On); });
    U.Timer = new QTimer(this);
    // The interval sets only how often the picture moves on, about 66 times a second at best.
    // PlaybackTick measures the real time passed, so late ticks do not slow the program's time.
    U.Timer->setTimerType(Qt::PreciseTimer);
    U.Timer->setInterval(15);
    connect(U.Timer, &QTimer::timeout, this, [this] { Guarded([this] { PlaybackTick(); }); });
    U.RestTimer = new QTimer(this);
    U.RestTimer->setSingleShot(true);
    // Each start begins the 250 ms anew, so a series of seeks yields one exact picture after the
    // last of them.
    U.RestTimer->setInterval(250);
    connect(U.RestTimer, &QTimer::timeout, this, [this] {
        // Playback may have gone on or been left during the wait, since neither stops this timer.
        if (!FPlay->Active || FPlay->Playing)
            return;
        scViewer->Renderer().RenewRecolouredPicture();
        RepaintViewer();
    });
    U.JobTimer = new QTimer(this);
    // Polls the build from the window's thread; the timer runs from PreparePlaybackIndex until the
    // job has ended or is cancelled.
    U.JobTimer->setInterval(30);
    connect(U.JobTimer, &QTimer::timeout, this,
            [this] { RunGuarded([this] { LookAfterPlaybackIndex(); }, this); });
}

void TfrmMain::CreatePlaybackMenus() {
    TPlaybackUi& U = *FPlay;
    miView->addSeparator();
    QMenu* Colors = miView->addMenu(PlaybackText(PlaybackTexts::ColorMenu));
    Colors->setObjectName(QStringLiteral("miColorBy"));
    for (QAction* A : U.ColorModes)
        Colors->addAction(A);
    miView->addAction(U.acRuler);
    mnuView->addSeparator();
    // The same submenu object hangs in both menus, so its entries and check marks cannot differ
    // between them.
    mnuView->addMenu(Colors);
    mnuView->addAction(U.acRuler);
    auto* Play = new QMenu(PlaybackText(PlaybackTexts::Menu), menuBar());
    Play->setObjectName(QStringLiteral("miPlayback"));
    menuBar()->insertMenu(miHelp->menuAction(), Play);
    Play->addAction(U.acPlayPause);
    Play->addSeparator();
    Play->addActions(
        {U.acToStart, U.acToEnd, U.acLineForward, U.acLineBack, U.acMoveForward, U.acMoveBack});
    Play->addSeparator();
    Play->addActions({U.acFaster, U.acSlower});
    QMenu* Speeds = Play->addMenu(PlaybackText(PlaybackTexts::SpeedMenu));
    Speeds->setObjectName(QStringLiteral("miPlaybackSpeed"));
    for (QAction* A : U.Speeds)
        Speeds->addAction(A);
    Play->addSeparator();
    Play->addAction(U.acFollow);
    Play->addAction(U.acLeave);
}

QWidget* TfrmMain::CreatePlaybackBar() {
    TPlaybackUi& U = *FPlay;
    U.Bar = new TPlaybackBar(U.acPlayPause);
    connect(U.Bar, &TPlaybackBar::SeekRequested, this,
            [this](double T) { Guarded(TCommand::View, [this, T] { SeekTo(T); }); });
    U.Overlay = new TViewOverlay(scViewer, [this](const TVector3d& W) -> std::optional<QPointF> {
        const TVector3d S = scViewer->Buffer().WorldToScreen(W);
        // Depths outside 0 to 1 lie outside the view's near and far limits and have no point on
        // screen. Written as a negated range, the test also turns away a depth that is not a
        // number.
        if (!(S.Z >= 0 && S.Z <= 1))
            return std::nullopt;
        // WorldToScreen counts y from the bottom, the overlay from the top: in a view 600 high,
        // 450 becomes 150.
        return QPointF(S.X, scViewer->Buffer().Height() - S.Y);
    });
    connect(scViewer, &QOpenGLWidget::frameSwapped, this, [this] {
        // Projection matrix in the first 16 places, model matrix in the last 16: together they
        // stand for the camera, so the overlay can tell one view from another.
        std::array<double, 32> Key;
        const auto& P = scViewer->Buffer().ProjectionMatrix();
        const auto& M = scViewer->Buffer().ModelMatrix();
        std::copy(P.begin(), P.end(), Key.begin());
        std::copy(M.begin(), M.end(), Key.begin() + 16);
        FPlay->Overlay->ViewChanged(Key);
        // A zoom changes how finely the part run of the run in progress is to be drawn.
        if (FPlay->Active && FPlay->ProgressDeviation != ProgressDeviation())
            Guarded([this] { ShowPlaybackMoment(); });
        // The program is on screen: its time index is built now, so that playback can start
        // at once.
        if (FPlay->WantIndex && scViewer->Renderer().PictureComplete())
            Guarded([this] { PreparePlaybackIndex(); });
    });
    ShowPlaybackState();
    U.Bar->hide(); // shown while playing back: until then the view keeps its whole panel
    return U.Bar;
}

void TfrmMain::UpdatePlaybackActions() {
    TPlaybackUi& U = *FPlay;
    const bool Can = FBusy.Allows(TCommand::View) && FDocument.Loaded();
    for (QAction* A : {U.acPlayPause, U.acToStart, U.acToEnd, U.acLineForward, U.acLineBack,
                       U.acMoveForward, U.acMoveBack, U.acRuler})
        A->setEnabled(Can);
    U.acLeave->setEnabled(Can && U.Active);
    U.Bar->setEnabled(Can);
    // These need no loaded program: SetColorBy then just stores the mode, and the next scene is
    // built with it.
    for (QAction* A : U.ColorModes)
        A->setEnabled(FBusy.Allows(TCommand::View));
}

void TfrmMain::ShowPlaybackState() {
    TPlaybackUi& U = *FPlay;
    // Falls back to speed 10 and mode 0 while there are no options yet. The check marks set below
    // do not run the commands again, because setChecked emits toggled and the commands listen to
    // triggered.
    const std::int32_t Speed = ViewerOptions ? ViewerOptions->PlaybackSpeed() : 10;
    for (std::size_t I = 0; I < U.Speeds.size(); ++I)
        U.Speeds[I]->setChecked(TVoxtrelOptions::PlaybackSpeeds[I] == Speed);
    const std::int32_t By = ViewerOptions ? ViewerOptions->ColorBy() : 0;
    for (std::size_t I = 0; I < U.ColorModes.size(); ++I)
        U.ColorModes[I]->setChecked(std::int32_t(I) == By);
    U.acPlayPause->setIconText(
        PlaybackText(U.Playing ? PlaybackTexts::Pause : PlaybackTexts::Play));
    U.Bar->ShowSpeed(SpeedCaption(Speed));
}

// ---- Playback ------------------------------------------------------------------------------

bool TfrmMain::PlaybackIndexCurrent() const {
    const TPlaybackUi& U = *FPlay;
    // The points are compared by identity, not by content. IndexedPoints shares ownership of the
    // old storage, so its address cannot be reused by a new program and pass for the same one.
    return U.IndexedPoints && U.IndexedPoints == FDocument.Reader().SharedPoints() &&
           SameSettings(U.IndexedSettings, FDocument.Reader().MotionSettings());
}

void TfrmMain::PreparePlaybackIndex() {
    TPlaybackUi& U = *FPlay;
    // Cleared before anything else, or the frame handler would call this again after the next
    // frame.
    U.WantIndex = false;
    const bool Playable =
        FDocument.Loaded() && FScene->Entries && FDocument.Reader().MotionRecord().Complete();
    if (Playable && PlaybackIndexCurrent())
        return;
    const auto Points = FDocument.Reader().SharedPoints();
    const TMotionSettings Settings = FDocument.Reader().MotionSettings();
    if (Playable && U.Job && U.Job->Points() == Points && SameSettings(U.Job->Settings(), Settings))
        return;    // already under way
    U.Job.reset(); // stops a build for another program or other options
    // An index of another program or of other options is of no more use: its memory goes.
    LeavePlayback();
    // Comes after LeavePlayback, which still reads the index's length for the bar.
    U.Index.Clear();
    U.IndexedPoints.reset();
    // Also drops a command that waits for the index, as none will come for this program.
    if (!Playable)
        return CancelPlaybackIndex();
    U.Job =
        std::make_unique<TPlaybackIndexJob>(Points, FDocument.Reader().MotionRecord(), Settings);
    U.JobTimer->start();
}

void TfrmMain::WantPlaybackIndex() {
    FPlay->WantIndex = true;
    RepaintViewer(); // a frame to look at the picture with
}

void TfrmMain::CancelPlaybackIndex() {
    TPlaybackUi& U = *FPlay;
    U.Job.reset();
    U.JobTimer->stop();
    U.WantIndex = false;
    // The hint is emptied only when a command was waiting, so that a hint from elsewhere, such as
    // the ruler's, stays.
    if (U.Pending) {
        U.Pending = nullptr;
        ShowApplicationHint({});
    }
}

void TfrmMain::ForgetPlaybackIndex() {
    TPlaybackUi& U = *FPlay;
    LeavePlayback();
    CancelPlaybackIndex();
    U.Index.Clear();
    U.IndexedPoints.reset();
}

void TfrmMain::LookAfterPlaybackIndex() {
    TPlaybackUi& U = *FPlay;
    if (!U.Job)
        return U.JobTimer->stop();
    // Progress is rounded down, so 0.437 shows as 43 and 100 does not appear while a part is still
    // to be done. Without a waiting command the build goes on silently.
    if (!U.Job->Ended()) {
        if (U.Pending)
            ShowApplicationHint(PlaybackText(PlaybackTexts::Preparing)
                                    .arg(static_cast<int>(std::floor(U.Job->Progress() * 100))));
        return;
    }
    U.JobTimer->stop();
    // Job and command are taken out of the shared state first. Whether Take throws or the command
    // asks for another index, nothing of the finished job is left behind to get in the way.
    const std::unique_ptr<TPlaybackIndexJob> Job = std::move(U.Job);
    std::function<void()> Then = std::exchange(U.Pending, nullptr);
    if (Then)
        ShowApplicationHint({});
    // What the job was built for may have changed since it started: such an index never
    // serves.
    const bool Current = Job->Points() == FDocument.Reader().SharedPoints() &&
                         SameSettings(Job->Settings(), FDocument.Reader().MotionSettings());
    try {
        // Called before Current is looked at, so an error from the build comes out even when its
        // result would be discarded.
        TPlaybackIndex Built = Job->Take();
        if (!Current)
            return;
        // The index and the two values that identify it change together; PlaybackIndexCurrent
        // would otherwise vouch for the wrong index.
        U.Index = std::move(Built);
        U.IndexedPoints = Job->Points();
        U.IndexedSettings = Job->Settings();
    } catch (const TPlaybackIndexJob::TCancelled&) {
        return;
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    // Runs after the new index is in place, so the command's own StartPlayback finds it current.
    // If the window no longer allows View commands, the command is dropped.
    if (Then && FBusy.Allows(TCommand::View))
        Then();
}

bool TfrmMain::StartPlayback(const std::function<void()>& AThen) {
    TPlaybackUi& U = *FPlay;
    // Nothing to play: false is returned and AThen is not kept, so the command simply ends.
    if (!FDocument.Loaded() || !FScene->Entries || !FDocument.Reader().MotionRecord().Complete())
        return false;
    if (!PlaybackIndexCurrent()) {
        // The command comes back once the index is built aside; the window answers meanwhile.
        LeavePlayback();
        PreparePlaybackIndex();
        // False tells the caller to stop here, as AThen will repeat the whole command later. If
        // Space and then Ctrl+End are pressed during a build, only the seek is carried out.
        if (U.Job && AThen) {
            U.Pending = AThen;
            LookAfterPlaybackIndex(); // the progress at once
        }
        return false;
    }
    if (U.Index.Empty())
        return false;
    // Done once per playback; later calls find the picture already split. Attach also receives the
    // function that gives a run its ordinary look and visibility from the options and layer state
    // of that moment.
    if (!U.Active) {
        ClearSelection();
        const auto Rest = static_cast<TPlaybackSplit::TRest>(ViewerOptions->PlaybackRest());
        U.Split.Attach(*FScene->scDCMain, Rest, ViewerOptions->BackColor(),
                       [this](TToolpathRun& R) {
                           StyleRun(R, FLayerState.ShowLayers(), ToolpathStyleOf(*ViewerOptions));
                           R.SetVisible(ShownByRule(R));
                       });
        U.Active = true;
        // Runs change sides a few at a time: the picture of the runs takes their new colours.
        scViewer->Renderer().SetRecolourIntoPicture(true);
        U.ShownLine = -1;
        U.Bar->show();
        ScheduleUpdate();
    }
    return true;
}

void TfrmMain::LeavePlayback(bool AFreed) {
    TPlaybackUi& U = *FPlay;
    // Has to cope with a rest timer: pausing while Active is still set starts it, and its handler
    // then finds playback left and does nothing.
    SetPlaying(false);
    if (AFreed) { // a new path: the legend and the ruler's points were the old one's
        U.Overlay->SetLegend({});
        // Called with the mode it already has, this empties the points and the reading but leaves
        // the ruler on.
        if (!U.RulerPoints.empty())
            SetRulerMode(U.acRuler->isChecked());
    }
    // Callers need not check whether playback is on: without it the call ends here.
    if (!U.Active)
        return;
    U.Split.Detach(AFreed);
    U.Active = false;
    scViewer->Renderer().SetRecolourIntoPicture(false);
    U.Moment = 0;
    U.ShownLine = -1;
    U.Overlay->SetMarker(std::nullopt, 0, false);
    U.Bar->Show(0, U.Index.Seconds(), false);
    U.Bar->hide();
    if (!AFreed)
        RepaintViewer();
    ScheduleUpdate();
}

void TfrmMain::SetPlaying(bool APlaying) {
    TPlaybackUi& U = *FPlay;
    // Without this a repeated start would restart the clock and lose the time since the last tick.
    if (U.Playing == APlaying)
        return;
    U.Playing = APlaying;
    if (APlaying) {
        // Started here, so that the time spent paused is not played in one jump at the first tick.
        U.Clock.start();
        U.Timer->start();
    } else {
        U.Timer->stop();
        if (U.Active) // paused: the exact picture
            U.RestTimer->start();
    }
    ShowPlaybackState();
}

void TfrmMain::PlayOrPause() {
    TPlaybackUi& U = *FPlay;
    if (U.Playing)
        return SetPlaying(false);
    if (!StartPlayback([this] { PlayOrPause(); }))
        return;
    // Play at the end of the program begins again from the start instead of stopping at the first
    // tick.
    if (U.Moment >= U.Index.Seconds())
        SeekTo(0);
    SetPlaying(true);
}

void TfrmMain::SeekTo(double ASeconds) {
    TPlaybackUi& U = *FPlay;
    if (!StartPlayback([this, ASeconds] { SeekTo(ASeconds); }))
        return;
    // A target of -5 becomes 0 and infinity the program's length. Playing is left as it is, so a
    // seek during playback goes on from the new place.
    U.Moment = std::clamp(ASeconds, 0.0, U.Index.Seconds());
    ShowPlaybackMoment();
}

void TfrmMain::PlaybackTick() {
    TPlaybackUi& U = *FPlay;
    if (!U.Playing || !U.Active)
        return SetPlaying(false);
    const double Elapsed = U.Clock.nsecsElapsed() * 1e-9;
    // Restarted at each tick, so Elapsed is the time since the last one: 15 ms at speed 10 moves
    // the program on by 0.15 s. At speed 0 each tick goes to the next move, however long that move
    // takes.
    U.Clock.start();
    const std::int32_t Speed = ViewerOptions->PlaybackSpeed();
    U.Moment = Speed > 0 ? U.Moment + Elapsed * Speed : U.Index.NextMove(U.Moment);
    if (U.Moment >= U.Index.Seconds()) {
        U.Moment = U.Index.Seconds();
        // Stops before the last moment is drawn, so ShowPlaybackMoment finds playback at rest and
        // asks for the exact picture.
        SetPlaying(false);
    }
    ShowPlaybackMoment();
}

void TfrmMain::ShowPlaybackMoment() {
    TPlaybackUi& U = *FPlay;
    U.Tool = U.Index.At(U.Moment);
    if (U.Tool.Entry < 0)
        return;
    // An entry that ends at 12.0 s counts as done at exactly 12.0 and as partly run at 11.9.
    const bool EntryDone = U.Moment >= U.Index.EndOf(U.Tool.Entry);
    // The part run is simplified as the runs are in the picture at rest, so that it covers
    // their dimmed look exactly and costs a frame little even when the run is millions of
    // nodes long.
    U.ProgressDeviation = ProgressDeviation();
    U.Split.Show(U.Tool.Entry, EntryDone, {float(U.Tool.X), float(U.Tool.Y), float(U.Tool.Z)},
                 U.ProgressDeviation);
    U.Overlay->SetMarker(TVector3d(U.Tool.X, U.Tool.Y, U.Tool.Z), ViewerOptions->ToolMarkerSize(),
                         U.Tool.Untimed);
    if (U.acFollow->isChecked())
        FollowTool();
    U.Bar->Show(U.Moment, U.Index.Seconds(), U.Tool.Untimed);
    // The line running shows in the text list and on the Selection tab as if it were picked,
    // with the moment as its time.
    const std::int32_t Line = FDocument.Reader().Points().GetPoint(U.Tool.Entry).Line();
    // Many ticks can fall on one line; the list and the Selection tab are brought up to date only
    // when it changes.
    if (Line != U.ShownLine) {
        U.ShownLine = Line;
        lbFileTextClick(Line);
        // Its figures, not its highlight, which would cover the split at the tool.
        if (Selection())
            Selection()->SetVisible(false);
    }
    QString Time = QString::fromStdString(FormatRunTime(U.Moment));
    if (U.Tool.Untimed)
        Time += PlaybackText(PlaybackTexts::Untimed);
    // Written after the click above and at each moment, so the running time is what stays on the
    // label.
    lblSelTime->setText(Time);
    sBar->SetPanelText(1, PositionText(U.Tool.X, U.Tool.Y, U.Tool.Z));
    if (!U.Playing) // at rest, the exact picture (not while the slider is dragged)
        U.RestTimer->start();
    RepaintViewer();
}

double TfrmMain::ProgressDeviation() const {
    // The allowed deviation on screen turned into scene units, so it shrinks as the view zooms in.
    // The frame handler compares it with the value last used and redraws the part run when they
    // differ.
    return TGLSceneRenderer::RestingDeviation * scViewer->Buffer().PixelSize();
}

void TfrmMain::FollowTool() {
    // The view moves only when the tool leaves its middle half, and then puts it in the centre.
    const TGLSceneBuffer& B = scViewer->Buffer();
    const TVector3d S = B.WorldToScreen(TVector3d(FPlay->Tool.X, FPlay->Tool.Y, FPlay->Tool.Z));
    // In a view 800 by 600 the tool may move between 200 and 600 across and 150 and 450 up. At x =
    // 650 the picture is panned by 250, which brings the tool to 400; for y = 500 from the bottom
    // the pan is (600 - 500) - 300 = -200.
    const double W = B.Width(), H = B.Height();
    if (std::fabs(S.X - W / 2) <= W / 4 && std::fabs(S.Y - H / 2) <= H / 4)
        return;
    // The picture follows the way from the tool to the centre (y from the top).
    PanView(B, static_cast<std::int32_t>(std::lround(S.X - W / 2)),
            static_cast<std::int32_t>(std::lround((H - S.Y) - H / 2)));
    FViewMode = T3DMode::tmFree;
}

void TfrmMain::ChangeSpeed(int AStep) {
    const auto& S = TVoxtrelOptions::PlaybackSpeeds;
    const auto N = static_cast<int>(std::size(S));
    // A speed that is not in the list gives N, and the clamp then leads to the last entry for a
    // step either way. At the ends of the list a further step changes nothing.
    const int At = static_cast<int>(std::find(S, S + N, ViewerOptions->PlaybackSpeed()) - S);
    SetPlaybackSpeed(S[std::clamp(At + AStep, 0, N - 1)]);
}

void TfrmMain::SetPlaybackSpeed(std::int32_t ASpeed) {
    // Playback needs no restart: PlaybackTick reads the speed from the options at each tick.
    ViewerOptions->SetPlaybackSpeed(ASpeed);
    ShowPlaybackState();
}

double TfrmMain::PlaybackMoment() const {
    return FPlay->Moment;
}
double TfrmMain::PlaybackSeconds() const {
    return FPlay->Index.Seconds();
}
bool TfrmMain::Playing() const {
    return FPlay->Playing;
}
bool TfrmMain::PlaybackIndexBuilding() const {
    // Stays true for a job that has ended until LookAfterPlaybackIndex collects it.
    return FPlay->Job != nullptr;
}
bool TfrmMain::PlaybackIndexReady() const {
    return PlaybackIndexCurrent();
}
TVector3d TfrmMain::ToolPosition() const {
    return {FPlay->Tool.X, FPlay->Tool.Y, FPlay->Tool.Z};
}

// ---- Colour by -----------------------------------------------------------------------------

TToolpathStyle TfrmMain::ViewStyle() {
    TToolpathStyle Style = ToolpathStyleOf(*ViewerOptions);
    const TColorBy By = ColorByOf(ViewerOptions->ColorBy());
    TLegend Legend;
    // Colouring by move kind needs no classes, and without entries there is nothing to sort into
    // them; the legend then stays empty.
    if (By != TColorBy::MoveKind && FScene->Entries) {
        auto Classes = std::make_shared<TColorClasses>();
        Classes->Build(By, *FScene->Entries, FDocument.Reader().MotionRecord());
        Legend = LegendOf(*Classes, LocaleDecimalSeparator());
        // Moved only after LegendOf has read the classes, as the local pointer is empty from here
        // on.
        Style.Classes = std::move(Classes);
    }
    // Asking for the style also updates the legend on screen; an empty one removes that of the
    // mode before.
    FPlay->Overlay->SetLegend(Legend);
    return Style;
}

void TfrmMain::SetColorBy(std::int32_t AMode) {
    // Even an unchanged mode refreshes the check marks.
    if (ViewerOptions->ColorBy() == AMode)
        return ShowPlaybackState();
    // Stored before the rebuild, because ViewStyle reads the mode from the options.
    ViewerOptions->SetColorBy(AMode);
    ShowPlaybackState();
    if (FDocument.Loaded())
        RebuildLayers(); // the scene again, the camera kept
}

// ---- The ruler -----------------------------------------------------------------------------

void TfrmMain::SetRulerMode(bool AOn) {
    TPlaybackUi& U = *FPlay;
    U.RulerPoints.clear();
    U.RulerReading.clear();
    U.Overlay->SetRuler({}, {});
    // Changing the check mark emits toggled and calls this method once more; that inner call finds
    // the mark already right, which ends the recursion.
    if (U.acRuler->isChecked() != AOn)
        U.acRuler->setChecked(AOn);
    ShowApplicationHint(AOn ? PlaybackText(PlaybackTexts::RulerStart) : QString());
}

bool TfrmMain::RulerClick(int X, int Y) {
    TPlaybackUi& U = *FPlay;
    // False leaves the click to the caller; true means the ruler has used it, even when it hit no
    // line and no point was added.
    if (!U.acRuler->isChecked())
        return false;
    if (!FPickIndex)
        FPickIndex = std::make_shared<TPickIndex>();
    const TPickView View = PickViewOf(scViewer->Buffer());
    const TPickHit Hit = FPickIndex->PickNearestLines(
        FScene->Objects, View, PickRectAround(X, Y, ViewerOptions->PickSensitiv()));
    if (!Hit)
        return true;
    TVector3d At;
    SnapToNode(Hit, View, X, Y, At);
    // The third click drops the finished pair and becomes the first point of a new measurement.
    if (U.RulerPoints.size() == 2)
        U.RulerPoints.clear();
    U.RulerPoints.push_back(At);
    if (U.RulerPoints.size() == 2) {
        U.RulerReading = QString::fromStdString(RulerText(
            MeasureBetween(U.RulerPoints[0], U.RulerPoints[1]), LocaleDecimalSeparator()));
        ShowApplicationHint(U.RulerReading);
    } else {
        U.RulerReading.clear();
        ShowApplicationHint(PlaybackText(PlaybackTexts::RulerSecond));
    }
    // After the first click the overlay gets one point with an empty reading, after the second
    // both points and the distance text.
    U.Overlay->SetRuler(U.RulerPoints, U.RulerReading);
    return true;
}

QString TfrmMain::RulerReading() const {
    return FPlay->RulerReading;
}

// Each press ends one thing only, in this order. With the ruler on and playback waiting for its
// index, the first Esc gives up the waiting and the second switches the ruler off.
void TfrmMain::EscapePressed() {
    if (Loading())
        CancelLoad(); // Esc also stops a load
    else if (FPlay->Pending)
        CancelPlaybackIndex(); // and playback waiting for its time index
    else if (FPlay->acRuler->isChecked())
        SetRulerMode(false);
    else
        btnShowLayers->click();
}
