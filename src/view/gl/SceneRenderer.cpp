#include "SceneRenderer.h"

#include "RunLevels.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int MaxLights = 8;

// What a node of a strip in this look costs a software rasteriser, in nodes of a solid line: a
// dashed line is cut into its dashes before it is drawn, which made the rapid moves of the
// benchmark programs about 16 times as dear as their feed moves.
std::int64_t NodeCost(const TRunStyle& AStyle) {
    return AStyle.Pattern == SolidLinePattern ? 1 : 16;
}

// The nodes of a slice's next batch at ARate nodes a millisecond (0: not measured yet), with
// ALeftMs of the slice left: those of half the time left, at least SliceNodes and at most 8
// times as many. A slice of a view quick to draw reads the clock, which waits for the
// rasteriser, a few times instead of once per SliceNodes, and still ends near its time.
std::int64_t SliceBatch(double ARate, double ALeftMs) {
    constexpr std::int64_t Least = TGLSceneRenderer::SliceNodes, Most = 8 * Least;
    if (!(ARate > 0) || !(ALeftMs > 0))
        return Least;
    return std::clamp(static_cast<std::int64_t>(ARate * ALeftMs / 2), Least, Most);
}

// Columns: a right vector, an up vector and Direction as local Z, then the position.
TMatrix4d ArrowFrame(const TGLArrowLine& A) {
    const TVector3d Z = Normalize(TVector3d(A.Direction()));
    TVector3d X = Cross(TVector3d(A.Up()), Z);
    if (Length(X) < 1e-9)
        X = Cross(Length(Cross({0, 0, 1}, Z)) > 1e-9 ? TVector3d{0, 0, 1} : TVector3d{1, 0, 0}, Z);
    X = Normalize(X);
    const TVector3d Y = Cross(Z, X);
    const TVector3f P = A.Position();
    return {X.X, X.Y, X.Z, 0, Y.X, Y.Y, Y.Z, 0, Z.X, Z.Y, Z.Z, 0, P.X, P.Y, P.Z, 1};
}

// What a frame shows of the scene: the nodes of its visible line objects, counted at their own
// level of detail (whether lines are smooth depends on the path, not on the view, so
// simplifying never changes it), and its visible lights. One walk over the objects finds both:
// they are hundreds of thousands of runs on a dense program cut by layer.
struct TShownScene {
    std::int64_t Nodes = 0;
    std::vector<const TGLLightSource*> Lights;
};

void CollectShown(const TGLBaseSceneObject& O, TShownScene& AOut) {
    if (!O.Visible())
        return;
    if (auto* L = dynamic_cast<const TGLLines*>(&O))
        AOut.Nodes += L->Nodes().Count();
    else if (auto* Light = dynamic_cast<const TGLLightSource*>(&O))
        AOut.Lights.push_back(Light);
    for (std::int32_t I = 0; I < O.Count(); ++I)
        CollectShown(*O.Children(I), AOut);
}

TShownScene ShownScene(const TGLBaseSceneObject& ARoot) {
    TShownScene Shown;
    CollectShown(ARoot, Shown);
    return Shown;
}

// Milliseconds since AStart.
double MsSince(std::chrono::steady_clock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart)
        .count();
}

// The visible group that carries simplified levels of its runs, if any.
const TGLDummyCube* FindRunGroup(const TGLBaseSceneObject& O) {
    if (!O.Visible())
        return nullptr;
    if (auto* D = dynamic_cast<const TGLDummyCube*>(&O); D && D->RunLevels())
        return D;
    for (std::int32_t I = 0; I < O.Count(); ++I)
        if (O.Children(I)->Count() > 0) // line objects have no children: not looked into
            if (const TGLDummyCube* D = FindRunGroup(*O.Children(I)))
                return D;
    return nullptr;
}

} // namespace

TGLSceneRenderer::TGLSceneRenderer()
    : FCylinder(MakeCylinderMesh(24)), FCone(MakeConeMesh(24)), FSphere(MakeSphereMesh(24, 12)) {}

TGLSceneRenderer::~TGLSceneRenderer() = default;

bool TGLSceneRenderer::Initialize() {
    QOpenGLContext* Context = QOpenGLContext::currentContext();
    F = Context ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(Context) : nullptr;
    if (F && !F->initializeOpenGLFunctions())
        F = nullptr;
    FLines.clear(); // buffers of an earlier context are gone with it
    FLevelUploads.clear();
    FLevelsOf.reset();
    FPicture.reset();
    FPictureStamps.clear();
    return F != nullptr;
}

void TGLSceneRenderer::ReleaseResources() {
    if (F)
        for (auto& [Id, G] : FLines) {
            F->glDeleteBuffers(1, &G.Positions);
            if (G.Colors)
                F->glDeleteBuffers(1, &G.Colors);
        }
    FLines.clear();
    ReleaseLevelBuffers();
    FPicture.reset();
    FPictureStamps.clear();
}

void TGLSceneRenderer::SetSimplify(bool V) {
    FSimplify = V;
    FPictureStamps.clear(); // the kept picture is made anew
}

void TGLSceneRenderer::SetLevelChunkNodes(std::uint32_t V) {
    ReleaseLevelBuffers();
    FLevelChunkNodes = std::max<std::uint32_t>(V, 1);
}

void TGLSceneRenderer::ReleaseLevelBuffers() {
    for (TLevelUpload& U : FLevelUploads)
        if (!U.Chunks.empty() && F)
            F->glDeleteBuffers(GLsizei(U.Chunks.size()), U.Chunks.data());
    FLevelUploads.clear();
    FLevelsOf.reset();
}

void TGLSceneRenderer::Render(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                              const TRenderTarget& ATarget) {
    QOpenGLContext* Context = QOpenGLContext::currentContext();
    if (!F) {
        if (Context) { // clear at least, with whatever the context offers
            const TColor Back = ColorToRGB(ABuffer.BackgroundColor());
            Context->functions()->glClearColor(RedOf(Back) / 255.f, GreenOf(Back) / 255.f,
                                               BlueOf(Back) / 255.f, 1);
            Context->functions()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        return;
    }
    BeginDrawing(ABuffer, ATarget);
    const TColor Back = ColorToRGB(ABuffer.BackgroundColor());
    F->glClearColor(RedOf(Back) / 255.f, GreenOf(Back) / 255.f, BlueOf(Back) / 255.f, 1);
    F->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FPlan = {};
    FOverPlan = {};
    const TShownScene Shown = ShownScene(ARoot);
    FSmoothNow = Shown.Nodes <= FSmoothNodesLimit;
    const auto FrameStart = std::chrono::steady_clock::now();
    FDetail = {};
    FRunDrawMs = 0;
    FRunDrawNodes = 0;
    if (FMoving && FSimplify)
        if (const TGLDummyCube* Group = FindRunGroup(ARoot))
            ChooseDetail(*Group);

    const TMatrix4d Model = ABuffer.ModelMatrix();
    SetUpLights(Shown.Lights, Model, ABuffer);
    F->glLoadMatrixd(Model.data());
    FInterim = false;
    ShowRunPicture(ARoot, ATarget, Back);
    if (FInterim) // the picture at rest is not whole yet: the frame shows the runs coarser
        ChooseDetail(*FindRunGroup(ARoot));

    for (auto& [Id, G] : FLines)
        G.Seen = false;
    DrawTree(ARoot, ATarget.LineScale);
    DropUnseen();
    if (FMoving)
        NoteMovingFrame(FrameStart);
    EndDrawing();
}

// The framing of the view and the state of the pipeline that drawing starts from. The
// drawing goes to the framebuffer bound now (a widget's, or an off-screen picture's): drawing
// into the kept picture binds it again afterwards.
void TGLSceneRenderer::BeginDrawing(const TGLSceneBuffer& ABuffer, const TRenderTarget& ATarget) {
    GLint Bound = 0;
    F->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
    FTargetFramebuffer = static_cast<unsigned>(Bound);
    F->glViewport(0, 0, ATarget.PixelWidth, ATarget.PixelHeight);
    F->glEnable(GL_DEPTH_TEST);
    F->glDepthFunc(GL_LEQUAL);
    F->glDisable(GL_CULL_FACE);
    F->glEnable(GL_NORMALIZE);
    F->glShadeModel(GL_SMOOTH);
    // Smooth-line blending keeps the target's alpha at 1 so pictures read back opaque.
    F->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    F->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    const TMatrix4d Projection = ABuffer.ProjectionMatrix();
    const TMatrix4d Model = ABuffer.ModelMatrix();
    FClip = Multiply(Projection, Model);
    FTargetWidth = std::max(ATarget.PixelWidth, 1);
    FTargetHeight = std::max(ATarget.PixelHeight, 1);
    FPixelWorld = ABuffer.PixelSize() * ABuffer.Viewport().Width / FTargetWidth;
    F->glMatrixMode(GL_PROJECTION);
    F->glLoadMatrixd(Projection.data());
    F->glMatrixMode(GL_MODELVIEW);
    F->glLoadMatrixd(Model.data());
}

void TGLSceneRenderer::EndDrawing() {
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
    F->glDisableClientState(GL_VERTEX_ARRAY);
    F->glDisableClientState(GL_COLOR_ARRAY);
    F->glDisableClientState(GL_NORMAL_ARRAY);
    F->glDisable(GL_LIGHTING);
    F->glDisable(GL_LINE_STIPPLE);
    F->glDisable(GL_LINE_SMOOTH);
    F->glDisable(GL_BLEND);
}

bool TGLSceneRenderer::DrawPictureSlice(const TGLBaseSceneObject& ARoot,
                                        const TGLSceneBuffer& ABuffer,
                                        const TRenderTarget& ATarget) {
    if (!F || !FPicture || FPictureDone || FMoving)
        return false;
    const TGLDummyCube* Group = FindRunGroup(ARoot);
    if (!Group || FPictureLevels.lock() != Group->RunLevels())
        return false; // other runs: a frame starts their picture
    BeginDrawing(ABuffer, ATarget);
    const TPictureKey Key{FClip,
                          FTargetWidth,
                          FTargetHeight,
                          Group->RunLevels()->CoarsestWithin(RestingDeviation * FPixelWorld),
                          FPictureKey.Smooth,
                          ATarget.LineScale,
                          ColorToRGB(ABuffer.BackgroundColor())};
    if (Key == FPictureKey)
        ContinueRunPicture(*Group, ATarget.LineScale, FPictureSliceMs);
    EndDrawing();
    return Key == FPictureKey && !FPictureDone;
}

void TGLSceneRenderer::SetUpLights(const std::vector<const TGLLightSource*>& ALights,
                                   const TMatrix4d& AModel, const TGLSceneBuffer& ABuffer) {
    F->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ABuffer.AmbientColor().data());
    F->glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    F->glLoadIdentity(); // light positions are given in eye space
    for (int I = 0; I < MaxLights; ++I) {
        const GLenum Light = GL_LIGHT0 + I;
        if (I >= static_cast<int>(ALights.size())) {
            F->glDisable(Light);
            continue;
        }
        const TGLLightSource& L = *ALights[I];
        const auto Eye = Transform(AModel, L.AbsolutePosition());
        const GLfloat Position[4] = {float(Eye[0]), float(Eye[1]), float(Eye[2]), 1};
        const GLfloat Black[4] = {0, 0, 0, 1};
        F->glLightfv(Light, GL_POSITION, Position);
        F->glLightfv(Light, GL_AMBIENT, L.Ambient().data());
        F->glLightfv(Light, GL_DIFFUSE, L.Diffuse().data());
        F->glLightfv(Light, GL_SPECULAR, Black);
        F->glLightf(Light, GL_CONSTANT_ATTENUATION, L.ConstAttenuation());
        F->glLightf(Light, GL_SPOT_CUTOFF, L.SpotCutOff());
        F->glEnable(Light);
    }
}

void TGLSceneRenderer::DrawTree(const TGLBaseSceneObject& O, float ALineScale) {
    if (auto* L = dynamic_cast<const TGLLines*>(&O)) {
        // Buffers of hidden objects are kept for when they show again.
        if (auto It = FLines.find(L->Id()); It != FLines.end())
            It->second.Seen = true;
    }
    if (!O.Visible())
        return;
    const TVector3f P = O.Position();
    F->glPushMatrix();
    if (auto* Arrow = dynamic_cast<const TGLArrowLine*>(&O)) {
        DrawArrow(*Arrow);
    } else {
        F->glTranslatef(P.X, P.Y, P.Z);
        if (auto* L = dynamic_cast<const TGLLines*>(&O))
            DrawLines(*L, ALineScale);
        else if (auto* S = dynamic_cast<const TGLSphere*>(&O))
            DrawSphere(*S);
    }
    DrawChildren(O, ALineScale);
    F->glPopMatrix();
}

void TGLSceneRenderer::DrawChildren(const TGLBaseSceneObject& O, float ALineScale) {
    const auto* Dummy = dynamic_cast<const TGLDummyCube*>(&O);
    const TRunLevels* Levels = Dummy && FSimplify ? Dummy->RunLevels().get() : nullptr;
    if (!Levels) {
        for (std::int32_t I = 0; I < O.Count(); ++I)
            DrawTree(*O.Children(I), ALineScale);
        return;
    }
    // The runs are drawn together, in place of their own objects; the rest one by one.
    const std::int32_t First = Levels->FirstChild(), End = First + Levels->RunCount();
    for (std::int32_t I = 0; I < std::min(First, O.Count()); ++I)
        DrawTree(*O.Children(I), ALineScale);
    if (Dummy == FPictured) { // the picture shows them: only what changed is drawn over it
        DrawOverPicture(*Dummy, ALineScale);
        for (std::int32_t I = End; I < O.Count(); ++I)
            DrawTree(*O.Children(I), ALineScale);
        return;
    }
    if (!DrawRuns(*Dummy, ALineScale)) {
        for (std::int32_t I = First; I < O.Count(); ++I)
            DrawTree(*O.Children(I), ALineScale);
        return;
    }
    for (const TGLLines* L : FPlan.Individual)
        DrawTree(*L, ALineScale);
    for (std::int32_t I = End; I < O.Count(); ++I)
        DrawTree(*O.Children(I), ALineScale);
}

TRunView TGLSceneRenderer::RunViewOf(const TGLBaseSceneObject& ADummy) const {
    TRunView View;
    const TVector3d At = ADummy.AbsolutePosition();
    TMatrix4d Shift = IdentityMatrix();
    Shift[12] = At.X;
    Shift[13] = At.Y;
    Shift[14] = At.Z;
    View.Clip = Multiply(FClip, Shift);
    // Lines up to 16 pixels wide stay drawn at the border.
    View.MarginX = 16.0 / FTargetWidth;
    View.MarginY = 16.0 / FTargetHeight;
    const bool Coarse = FMoving || FInterim;
    View.MaxDeviation = (Coarse ? MovingDeviations[FDetail.Step] : RestingDeviation) * FPixelWorld;
    View.Share = Coarse ? FDetail.Share : 1;
    View.ShareBlock = FDetail.Block;
    return View;
}

// The nodes in view at the finest moving level are counted; those of the coarser levels are
// taken to be in view in the same proportion.
void TGLSceneRenderer::ChooseDetail(const TGLDummyCube& ADummy) {
    const TRunLevels& Levels = *ADummy.RunLevels();
    TRunView View = RunViewOf(ADummy);
    View.CountOnly = true;
    TRunDrawPlan Count;
    if (!PlanRunDraw(ADummy, Levels, View, Count))
        return;
    const double InView =
        double(Count.Nodes) / double(std::max<std::int64_t>(Levels.NodeCount(Count.Level), 1));
    std::array<std::int64_t, MovingDeviations.size()> Nodes{};
    for (std::size_t I = 0; I < Nodes.size(); ++I)
        Nodes[I] = static_cast<std::int64_t>(InView * double(Levels.NodeCount(Levels.CoarsestWithin(
                                                          MovingDeviations[I] * FPixelWorld))));
    const std::int64_t Budget = FBudget.Nodes();
    FDetail = ChooseMovingDetail(Nodes, Budget);
    if (FDetail.Share >= 1)
        return;
    // The share's strips repeat the nodes where they meet the pieces left out: it is set
    // again from the nodes it really takes.
    const std::int32_t Level = Levels.CoarsestWithin(MovingDeviations[FDetail.Step] * FPixelWorld);
    const std::int32_t Runs = Levels.RunCount();
    FDetail.Block =
        ShareBlockPieces(Runs > 0 ? Levels.EndPiece(Runs - 1) : 0, Levels.NodeCount(Level));
    View = RunViewOf(ADummy);
    View.CountOnly = true;
    Count = {};
    if (PlanRunDraw(ADummy, Levels, View, Count) && Count.Nodes > Budget)
        FDetail.Share *= double(Budget) / double(Count.Nodes);
}

void TGLSceneRenderer::NoteMovingFrame(std::chrono::steady_clock::time_point AStart) {
    F->glFinish();
    const double Ms = MsSince(AStart);
    FBudget.Note(FRunDrawNodes, FRunDrawMs, Ms - FRunDrawMs);
}

bool TGLSceneRenderer::DrawRuns(const TGLDummyCube& ADummy, float ALineScale) {
    if (!PlanRunDraw(ADummy, *ADummy.RunLevels(), RunViewOf(ADummy), FPlan))
        return false;
    FLastLevel = FPlan.Level;
    MeasuredRunDraw(FPlan.Nodes, [&] { DrawPlannedRuns(ADummy, FPlan, ALineScale); });
    return true;
}

// Runs ADraw, and while the view moves adds its time, to the end of the drawing, and ANodes
// to what the frame spent on the runs.
void TGLSceneRenderer::MeasuredRunDraw(std::int64_t ANodes, const std::function<void()>& ADraw) {
    if (!FMoving) {
        ADraw();
        return;
    }
    F->glFinish();
    const auto Start = std::chrono::steady_clock::now();
    ADraw();
    F->glFinish();
    FRunDrawMs += MsSince(Start);
    FRunDrawNodes += ANodes;
}

// The runs that changed since the picture was made, from the picture's level so that they
// meet its depths; runs with their own node colours one by one.
void TGLSceneRenderer::DrawOverPicture(const TGLDummyCube& ADummy, float ALineScale) {
    FInclude.assign(FNowStamps.size(), 0);
    bool Any = false;
    for (const std::int32_t R : FOver) {
        FInclude[std::size_t(R)] = !FNowStamps[std::size_t(R)].OnItsOwn;
        Any = Any || FInclude[std::size_t(R)];
    }
    TRunView View = RunViewOf(ADummy);
    const auto Plan = [&] {
        return Any && PlanRunDraw(ADummy, *ADummy.RunLevels(), View, FOverPlan, &FInclude);
    };
    bool Planned = Plan();
    // While the picture's level is still going to the driver a block at a time, runs too many
    // to gather from it come from the full path: they must not make one frame upload it all.
    if (Planned && !DrawsGathered(ADummy, FOverPlan) && !LevelUploaded(ADummy, FOverPlan.Level)) {
        View.MaxDeviation = 0;
        Planned = Plan();
    }
    if (Planned)
        DrawPlannedRuns(ADummy, FOverPlan, ALineScale);
    for (const std::int32_t R : FOver)
        if (FNowStamps[std::size_t(R)].OnItsOwn)
            DrawTree(*ADummy.Children(ADummy.RunLevels()->FirstChild() + R), ALineScale);
}

void TGLSceneRenderer::ShowRunPicture(const TGLBaseSceneObject& ARoot, const TRenderTarget& ATarget,
                                      TColor ABack) {
    FPictured = nullptr;
    FOver.clear();
    FFrameIncomplete = false;
    if (!FSimplify || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        return;
    const TGLDummyCube* Group = FindRunGroup(ARoot);
    if (!Group)
        return;
    const TRunView View = RunViewOf(*Group);
    const TRunLevels& Levels = *Group->RunLevels();
    const std::int32_t Level = Levels.CoarsestWithin(View.MaxDeviation);
    // While the view moves, a level coarser than the picture at rest's, a share of it, or a
    // small one, is drawn straight onto the frame. Else the moving frame is that picture
    // itself, made whole at once: it is there the moment the view rests.
    if (FMoving && (Level != Levels.CoarsestWithin(RestingDeviation * FPixelWorld) ||
                    View.Share < 1 || Levels.NodeCount(Level) <= FMovingPictureNodes))
        return;
    if (!StampRuns(*Group, *Group->RunLevels(), FNowStamps) ||
        !KeepOrStartPicture(*Group, {FClip, FTargetWidth, FTargetHeight, Level, FSmoothNow,
                                     ATarget.LineScale, ABack}))
        return;
    // A small picture, or one for a moving frame or without slices, is drawn whole in the
    // frame; the owner draws a bigger one in slices outside frames (DrawPictureSlice).
    if (!FPictureDone && (FMoving || FPictureSliceMs <= 0 || FPicturePlan.Nodes <= SliceNodes))
        MeasuredRunDraw(FPicturePlan.Nodes,
                        [&] { ContinueRunPicture(*Group, ATarget.LineScale, 0); });
    FFrameIncomplete = !FPictureDone;
    if (FFrameIncomplete) { // not shown before it is whole
        FInterim = true;
        return;
    }
    QOpenGLExtraFunctions* Extra = QOpenGLContext::currentContext()->extraFunctions();
    Extra->glBindFramebuffer(GL_READ_FRAMEBUFFER, FPicture->handle());
    Extra->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FTargetFramebuffer);
    Extra->glBlitFramebuffer(0, 0, FTargetWidth, FTargetHeight, 0, 0, FTargetWidth, FTargetHeight,
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    Extra->glBindFramebuffer(GL_FRAMEBUFFER, FTargetFramebuffer);
    FPictured = Group;
    FLastLevel = Level;
}

// The picture for the runs as FNowStamps has them and the view of AKey: the kept one, or one
// started anew (cleared and planned, nothing drawn yet). False when none can be had.
bool TGLSceneRenderer::KeepOrStartPicture(const TGLDummyCube& AGroup, const TPictureKey& AKey) {
    // Many runs drawn over the picture (new colours from the options, say) would cost every
    // later frame as much as making the picture anew: it is made anew then.
    const std::size_t MaxOver = std::max<std::size_t>(16, FNowStamps.size() / 8);
    const bool Kept =
        FPicture && AKey == FPictureKey && FPictureLevels.lock() == AGroup.RunLevels();
    if (Kept && FPictureDone && FRecolourIntoPicture)
        RecolourPicture(AGroup, AKey.LineScale);
    if (Kept && PictureStillServes(FPictureStamps, FNowStamps, FOver) && FOver.size() <= MaxOver)
        return true;
    if (!StartRunPicture(AGroup, AKey.Back))
        return false;
    ++FPicturesMade;
    FPictureNodes = FPicturePlan.Nodes;
    FPictureKey = AKey;
    FPictureLevels = AGroup.RunLevels();
    PictureStillServes(FPictureStamps, FNowStamps, FOver); // the runs left out of it
    return true;
}

bool TGLSceneRenderer::StartPictureAside(const TGLBaseSceneObject& ARoot,
                                         const TGLSceneBuffer& ABuffer,
                                         const TRenderTarget& ATarget) {
    if (!F || FMoving || FPictureSliceMs <= 0 || !FSimplify ||
        !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        return false;
    const TGLDummyCube* Group = FindRunGroup(ARoot);
    if (!Group)
        return false;
    BeginDrawing(ABuffer, ATarget);
    FSmoothNow = ShownScene(ARoot).Nodes <= FSmoothNodesLimit;
    FInterim = false;
    const std::int32_t Level = Group->RunLevels()->CoarsestWithin(RunViewOf(*Group).MaxDeviation);
    const bool Started =
        StampRuns(*Group, *Group->RunLevels(), FNowStamps) &&
        KeepOrStartPicture(*Group, {FClip, FTargetWidth, FTargetHeight, Level, FSmoothNow,
                                    ATarget.LineScale, ColorToRGB(ABuffer.BackgroundColor())});
    EndDrawing();
    return Started && !FPictureDone && FPicturePlan.Nodes > SliceNodes;
}

// Draws the runs in the picture that changed only in colour into it, at its level: they cover
// the very pixels they covered, in front of what lies behind them. The picture then holds them
// as they are, and later frames draw them no more.
void TGLSceneRenderer::RecolourPicture(const TGLDummyCube& ADummy, float ALineScale) {
    if (FPictureStamps.size() != FNowStamps.size())
        return;
    FInclude.assign(FNowStamps.size(), 0);
    bool Any = false;
    for (std::size_t R = 0; R < FNowStamps.size(); ++R) {
        const TRunStamp &Was = FPictureStamps[R], &Is = FNowStamps[R];
        // Dashed ones too: drawn from the same strips, their dashes fall where they fell. A run
        // left out of the picture (its look was its own) goes into it as it is now.
        const bool Recoloured = Is.Shown && !Is.OnItsOwn &&
                                (!Was.Cached || (Is.Style.Color != Was.Style.Color &&
                                                 Is.Style.Width == Was.Style.Width &&
                                                 Is.Style.Pattern == Was.Style.Pattern &&
                                                 Is.Style.AntiAliased == Was.Style.AntiAliased));
        FInclude[R] = Recoloured;
        Any = Any || Recoloured;
    }
    const TRunLevels& Levels = *ADummy.RunLevels();
    const TRunView View = RunViewOf(ADummy);
    TRunDrawPlan Plan;
    if (!Any || !PlanRunDraw(ADummy, Levels, View, Plan, &FInclude) ||
        (!DrawsGathered(ADummy, Plan) && !LevelUploaded(ADummy, Plan.Level)))
        return;
    FPicture->bind();
    F->glPushMatrix();
    const TVector3d At = ADummy.AbsolutePosition();
    F->glTranslated(At.X, At.Y, At.Z);
    DrawPlannedRuns(ADummy, Plan, ALineScale);
    F->glPopMatrix();
    BindTarget();
    for (std::size_t R = 0; R < FInclude.size(); ++R)
        if (FInclude[R]) {
            FPictureStamps[R] = FNowStamps[R];
            FPictureStamps[R].Cached = true;
            FRecolouredSmooth =
                FRecolouredSmooth || (FSmoothNow && FNowStamps[R].Style.AntiAliased);
        }
}

// A cleared picture and the plan of what goes into it; nothing is drawn yet.
bool TGLSceneRenderer::StartRunPicture(const TGLDummyCube& ADummy, TColor ABack) {
    const QSize Size(FTargetWidth, FTargetHeight);
    if (!FPicture || FPicture->size() != Size) {
        FPicture = std::make_unique<QOpenGLFramebufferObject>(
            Size, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (!FPicture->isValid()) {
            FPicture.reset();
            return false;
        }
    }
    FPictureStamps = FNowStamps;
    FRecolouredSmooth = false;
    MarkCachedRuns(FPictureStamps);
    FInclude.assign(FPictureStamps.size(), 0);
    for (std::size_t R = 0; R < FPictureStamps.size(); ++R)
        FInclude[R] = FPictureStamps[R].Cached;
    if (!PlanRunDraw(ADummy, *ADummy.RunLevels(), RunViewOf(ADummy), FPicturePlan, &FInclude))
        FPicturePlan = {};
    FPictureCursor = {};
    FPictureDone = false;
    FPicture->bind();
    F->glClearColor(RedOf(ABack) / 255.f, GreenOf(ABack) / 255.f, BlueOf(ABack) / 255.f, 1);
    F->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BindTarget();
    return true;
}

// Draws the next strips of the plan into the picture: all of them without a time slice
// (ASliceMs 0), else batches (SliceBatch; dashed nodes counted at their cost) until the
// slice is used up. The clock is read only between batches: it waits for the rasteriser, and
// every such wait costs a software one a fresh pass over the picture's tiles.
void TGLSceneRenderer::ContinueRunPicture(const TGLDummyCube& ADummy, float ALineScale,
                                          double ASliceMs) {
    const auto Start = std::chrono::steady_clock::now();
    const auto Spent = [&] {
        F->glFinish(); // the rasteriser may lag behind the calls
        return MsSince(Start);
    };
    const bool Sliced = ASliceMs > 0;
    if (!DrawsGathered(ADummy, FPicturePlan) && !FillLevelBuffer(ADummy, FPicturePlan.Level, [&] {
            return Sliced && Spent() >= ASliceMs;
        })) {
        F->glBindBuffer(GL_ARRAY_BUFFER, 0);
        return; // the nodes are not all there yet: nothing drawn this time
    }
    FPicture->bind();
    F->glPushMatrix();
    const TVector3d At = ADummy.AbsolutePosition();
    F->glTranslated(At.X, At.Y, At.Z);
    PreparePlannedRuns(ADummy, FPicturePlan);
    double BatchStart = Sliced ? Spent() : 0;
    std::int64_t Batch = Sliced ? SliceBatch(FSliceRate, ASliceMs - BatchStart)
                                : std::numeric_limits<std::int64_t>::max();
    std::int64_t InBatch = 0;
    while (!FPictureCursor.AtEnd(FPicturePlan)) {
        const std::int64_t Cost = NodeCost(FPicturePlan.Groups[FPictureCursor.Group].Style);
        InBatch +=
            Cost * NextPlanBatch(FPicturePlan, FPictureCursor, (Batch - InBatch) / Cost, FBatch);
        DrawRunGroup(FBatch, ALineScale);
        if (InBatch < Batch)
            continue;
        const double Now = Spent();
        if (Now > BatchStart)
            FSliceRate = double(InBatch) / (Now - BatchStart);
        if (Now >= ASliceMs)
            break;
        InBatch = 0;
        BatchStart = Now;
        Batch = SliceBatch(FSliceRate, ASliceMs - Now);
    }
    FPictureDone = FPictureCursor.AtEnd(FPicturePlan);
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
    F->glPopMatrix();
    BindTarget();
}

void TGLSceneRenderer::BindTarget() {
    QOpenGLContext::currentContext()->functions()->glBindFramebuffer(GL_FRAMEBUFFER,
                                                                     FTargetFramebuffer);
}

void TGLSceneRenderer::DrawPlannedRuns(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan,
                                       float ALineScale) {
    PreparePlannedRuns(ADummy, APlan);
    for (const TRunDrawGroup& Group : APlan.Groups)
        DrawRunGroup(Group, ALineScale);
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Binds the node array the plan draws from: the runs' own nodes gathered into the plan, or a
// level's at the driver, whose chunks DrawRunGroup binds in turn when there are several. The
// nodes of a level kept off the driver, or of one not there yet of which the plan draws a few,
// DrawRunGroup gathers batch by batch.
void TGLSceneRenderer::PreparePlannedRuns(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan) {
    F->glDisable(GL_LIGHTING);
    F->glEnableClientState(GL_VERTEX_ARRAY);
    F->glDisableClientState(GL_COLOR_ARRAY);
    FDrawLevel = APlan.Level;
    FDrawFrom = &ADummy;
    FDrawGathered = DrawsGathered(ADummy, APlan);
    if (FDrawGathered) {
        F->glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else if (APlan.Level >= 0) {
        FillLevelBuffer(ADummy, APlan.Level, {});
        const TLevelUpload& U = FLevelUploads[std::size_t(APlan.Level)];
        FDrawLevelNodes = U.Nodes;
        F->glBindBuffer(GL_ARRAY_BUFFER, U.Chunks.front());
        F->glVertexPointer(3, GL_FLOAT, 0, nullptr);
    } else {
        F->glBindBuffer(GL_ARRAY_BUFFER, 0);
        F->glVertexPointer(3, GL_FLOAT, 0, APlan.Positions.data());
    }
}

void TGLSceneRenderer::DrawRunGroup(const TRunDrawGroup& AGroup, float ALineScale) {
    if (AGroup.Count.empty())
        return;
    SetLineStyle(AGroup.Style, ALineScale);
    const TColor C = AGroup.Style.Color;
    F->glColor4ub(GLubyte(RedOf(C)), GLubyte(GreenOf(C)), GLubyte(BlueOf(C)), 255);
    if (FDrawGathered) {
        DrawGatheredGroup(AGroup);
        return;
    }
    const std::vector<unsigned>* Chunks =
        FDrawLevel >= 0 ? &FLevelUploads[std::size_t(FDrawLevel)].Chunks : nullptr;
    if (!Chunks || Chunks->size() == 1) {
        F->glMultiDrawArrays(GL_LINE_STRIP, AGroup.First.data(), AGroup.Count.data(),
                             GLsizei(AGroup.Count.size()));
        return;
    }
    SplitStripsByChunk(AGroup.First.data(), AGroup.Count.data(), AGroup.Count.size(),
                       FDrawLevelNodes, FChunkStrips, FLevelChunkNodes);
    for (std::size_t K = 0; K < FChunkStrips.size(); ++K) {
        const TChunkStrips& S = FChunkStrips[K];
        if (S.First.empty())
            continue;
        F->glBindBuffer(GL_ARRAY_BUFFER, (*Chunks)[K]);
        F->glVertexPointer(3, GL_FLOAT, 0, nullptr);
        F->glMultiDrawArrays(GL_LINE_STRIP, S.First.data(), S.Count.data(),
                             GLsizei(S.First.size()));
    }
}

// The strips of a group at a level off the driver, a batch of at most FGatherBatchNodes nodes
// at a time: their nodes gathered from the level into one array, drawn from there.
void TGLSceneRenderer::DrawGatheredGroup(const TRunDrawGroup& AGroup) {
    const TRunLevels& Levels = *FDrawFrom->RunLevels();
    TStripCursor Cursor;
    while (!Cursor.AtEnd(AGroup)) {
        FGathered.resize(
            std::size_t(NextGroupBatch(AGroup, Cursor, FGatherBatchNodes, FGatherStrips)));
        std::int32_t At = 0;
        for (std::size_t S = 0; S < FGatherStrips.First.size(); ++S) {
            const auto First = std::uint32_t(FGatherStrips.First[S]);
            Levels.LevelPositions(*FDrawFrom, FDrawLevel, First,
                                  First + std::uint32_t(FGatherStrips.Count[S]), &FGathered[At]);
            FGatherStrips.First[S] = At;
            At += FGatherStrips.Count[S];
        }
        F->glVertexPointer(3, GL_FLOAT, 0, FGathered.data());
        F->glMultiDrawArrays(GL_LINE_STRIP, FGatherStrips.First.data(), FGatherStrips.Count.data(),
                             GLsizei(FGatherStrips.Count.size()));
    }
}

bool TGLSceneRenderer::DrawsGathered(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan) const {
    return APlan.Level >= 0 && (!KeptAtDriver(*ADummy.RunLevels(), APlan.Level) ||
                                (APlan.Nodes <= FGatheredPlanNodes &&
                                 ADummy.RunLevels()->NodeCount(APlan.Level) > FSentAtOnceNodes &&
                                 !LevelUploaded(ADummy, APlan.Level)));
}

bool TGLSceneRenderer::KeptAtDriver(const TRunLevels& ALevels, std::int32_t ALevel) const {
    return ALevel >= 0 && ALevels.NodeCount(ALevel) <= FDriverLevelNodes;
}

bool TGLSceneRenderer::LevelUploaded(const TGLDummyCube& ADummy, std::int32_t ALevel) const {
    const std::shared_ptr<const TRunLevels>& Levels = ADummy.RunLevels();
    if (!KeptAtDriver(*Levels, ALevel))
        return true; // nothing to send
    if (FLevelsOf.lock() != Levels || std::size_t(ALevel) >= FLevelUploads.size())
        return false;
    const TLevelUpload& U = FLevelUploads[std::size_t(ALevel)];
    return !U.Chunks.empty() && U.Whole == U.Chunks.size() &&
           U.Whole == LevelChunkCount(U.Nodes, FLevelChunkNodes);
}

// Uploads the level's nodes (gathered from the runs) a chunk and a block at a time until all
// are there (true) or AStop says so after a step: a huge level need not hold up one frame,
// nor be copied whole in memory.
bool TGLSceneRenderer::FillLevelBuffer(const TGLDummyCube& ADummy, std::int32_t ALevel,
                                       const std::function<bool()>& AStop) {
    // Blocks small enough that a slice of the picture ends near its time.
    constexpr std::uint32_t BlockNodes = 1 << 18;
    const std::shared_ptr<const TRunLevels>& Levels = ADummy.RunLevels();
    if (!KeptAtDriver(*Levels, ALevel))
        return true;
    if (FLevelsOf.lock() != Levels) {
        ReleaseLevelBuffers();
        FLevelsOf = Levels;
        FLevelUploads.assign(std::size_t(Levels->LevelCount()), {});
    }
    TLevelUpload& U = FLevelUploads[std::size_t(ALevel)];
    U.Nodes = std::uint32_t(Levels->Level(ALevel).Nodes.size());
    const std::uint32_t Chunks = LevelChunkCount(U.Nodes, FLevelChunkNodes);
    std::vector<TVector3f> Block;
    while (U.Whole < Chunks) {
        const TChunkRange R = LevelChunk(U.Whole, U.Nodes, FLevelChunkNodes);
        const std::uint32_t Size = R.End - R.First;
        if (U.Chunks.size() == U.Whole) {
            U.Chunks.push_back(0);
            F->glGenBuffers(1, &U.Chunks.back());
            F->glBindBuffer(GL_ARRAY_BUFFER, U.Chunks.back());
            F->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(Size) * sizeof(TVector3f)),
                            nullptr, GL_STATIC_DRAW);
            ++FUploadCount;
            U.Filled = 0;
        } else if (U.Filled < Size) {
            const std::uint32_t End = std::min(Size, U.Filled + BlockNodes);
            Block.resize(End - U.Filled);
            Levels->LevelPositions(ADummy, ALevel, R.First + U.Filled, R.First + End, Block.data());
            F->glBindBuffer(GL_ARRAY_BUFFER, U.Chunks.back());
            F->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(std::size_t(U.Filled) * sizeof(TVector3f)),
                               GLsizeiptr(Block.size() * sizeof(TVector3f)), Block.data());
            U.Filled = End;
        }
        if (U.Filled == Size) {
            ++U.Whole;
            U.Filled = 0;
        }
        if (U.Whole < Chunks && AStop && AStop())
            return false;
    }
    return true;
}

TGLSceneRenderer::TGpuLines& TGLSceneRenderer::Upload(const TGLLines& L) {
    auto [It, Fresh] = FLines.try_emplace(L.Id());
    TGpuLines& G = It->second;
    G.Seen = true;
    const TGLNodes& N = L.Nodes();
    if (Fresh || G.PositionsChange != N.PositionsChange()) {
        if (!G.Positions)
            F->glGenBuffers(1, &G.Positions);
        F->glBindBuffer(GL_ARRAY_BUFFER, G.Positions);
        std::vector<TVector3f> Borrowed;
        F->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(N.Count()) * GLsizeiptr(sizeof(TVector3f)),
                        N.Positions(0, N.Count(), Borrowed), GL_STATIC_DRAW);
        G.PositionsChange = N.PositionsChange();
        G.Count = N.Count();
        ++FUploadCount;
    }
    if (N.HasColors() && (!G.Colors || G.ColorsChange != N.ColorsChange())) {
        if (!G.Colors)
            F->glGenBuffers(1, &G.Colors);
        F->glBindBuffer(GL_ARRAY_BUFFER, G.Colors);
        F->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(N.Count()) * GLsizeiptr(sizeof(TColor)),
                        N.ColorData(), GL_STATIC_DRAW);
        G.ColorsChange = N.ColorsChange();
        ++FUploadCount;
    }
    return G;
}

void TGLSceneRenderer::DrawLines(const TGLLines& L, float ALineScale) {
    if (L.Nodes().Count() < 2)
        return;
    TGpuLines& G = Upload(L);
    F->glDisable(GL_LIGHTING);
    SetLineStyle(RunStyleOf(L), ALineScale);

    F->glEnableClientState(GL_VERTEX_ARRAY);
    F->glBindBuffer(GL_ARRAY_BUFFER, G.Positions);
    F->glVertexPointer(3, GL_FLOAT, 0, nullptr);
    const bool NodeColors = (L.Options() & loUseNodeColorForLines) && G.Colors;
    if (NodeColors) {
        F->glEnableClientState(GL_COLOR_ARRAY);
        F->glBindBuffer(GL_ARRAY_BUFFER, G.Colors);
        F->glColorPointer(3, GL_UNSIGNED_BYTE, sizeof(TColor), nullptr);
    } else {
        F->glDisableClientState(GL_COLOR_ARRAY);
        const TColor C = L.LineColor();
        F->glColor4ub(GLubyte(RedOf(C)), GLubyte(GreenOf(C)), GLubyte(BlueOf(C)), 255);
    }
    F->glDrawArrays((L.Options() & loSegmentPairs) ? GL_LINES : GL_LINE_STRIP, 0, G.Count);
    if (NodeColors)
        F->glDisableClientState(GL_COLOR_ARRAY);
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TGLSceneRenderer::SetLineStyle(const TRunStyle& AStyle, float ALineScale) {
    SetSmoothLines(AStyle.AntiAliased && FSmoothNow);
    if (AStyle.Pattern != SolidLinePattern) {
        F->glEnable(GL_LINE_STIPPLE);
        F->glLineStipple(1, AStyle.Pattern);
    } else {
        F->glDisable(GL_LINE_STIPPLE);
    }
    F->glLineWidth(AStyle.Width * ALineScale);
}

void TGLSceneRenderer::SetSmoothLines(bool AOn) {
    if (AOn) {
        F->glEnable(GL_LINE_SMOOTH);
        F->glEnable(GL_BLEND);
    } else {
        F->glDisable(GL_LINE_SMOOTH);
        F->glDisable(GL_BLEND);
    }
}

void TGLSceneRenderer::SetMaterial(const TColorVector& ADiffuse) {
    const GLfloat Ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat Black[4] = {0, 0, 0, 1};
    F->glDisable(GL_COLOR_MATERIAL);
    F->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, Ambient);
    F->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ADiffuse.data());
    F->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Black);
    F->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, Black);
}

void TGLSceneRenderer::DrawMesh(const TSolidMesh& M) {
    F->glEnableClientState(GL_VERTEX_ARRAY);
    F->glEnableClientState(GL_NORMAL_ARRAY);
    F->glVertexPointer(3, GL_FLOAT, 0, M.Vertices.data());
    F->glNormalPointer(GL_FLOAT, 0, M.Normals.data());
    F->glDrawArrays(GL_TRIANGLES, 0, M.VertexCount());
    F->glDisableClientState(GL_NORMAL_ARRAY);
}

void TGLSceneRenderer::DrawArrow(const TGLArrowLine& A) {
    const float H = A.Height();
    if (!(H > 0))
        return;
    F->glMultMatrixd(ArrowFrame(A).data());
    SetSmoothLines(false);
    F->glEnable(GL_LIGHTING);
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetMaterial(A.DiffuseColor());
    if (A.Parts() & alLine) {
        F->glPushMatrix();
        F->glScalef(A.TopRadius(), A.TopRadius(), H);
        DrawMesh(FCylinder);
        F->glPopMatrix();
    }
    if (A.Parts() & alTopArrow) {
        F->glPushMatrix();
        F->glTranslatef(0, 0, H / 2);
        F->glScalef(A.TopArrowHeadRadius(), A.TopArrowHeadRadius(), A.TopArrowHeadHeight());
        DrawMesh(FCone);
        F->glPopMatrix();
    }
    if (A.Parts() & alBottomArrow) {
        F->glPushMatrix();
        F->glTranslatef(0, 0, -H / 2);
        F->glScalef(A.BottomArrowHeadRadius(), A.BottomArrowHeadRadius(),
                    -A.BottomArrowHeadHeight());
        DrawMesh(FCone);
        F->glPopMatrix();
    }
    F->glDisable(GL_LIGHTING);
}

void TGLSceneRenderer::DrawSphere(const TGLSphere& S) {
    if (!(S.Radius() > 0))
        return;
    SetSmoothLines(false);
    F->glEnable(GL_LIGHTING);
    F->glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetMaterial(S.DiffuseColor());
    F->glPushMatrix();
    F->glScalef(S.Radius(), S.Radius(), S.Radius());
    DrawMesh(FSphere);
    F->glPopMatrix();
    F->glDisable(GL_LIGHTING);
}

void TGLSceneRenderer::DropUnseen() {
    for (auto It = FLines.begin(); It != FLines.end();) {
        if (It->second.Seen) {
            ++It;
            continue;
        }
        F->glDeleteBuffers(1, &It->second.Positions);
        if (It->second.Colors)
            F->glDeleteBuffers(1, &It->second.Colors);
        It = FLines.erase(It);
    }
}
