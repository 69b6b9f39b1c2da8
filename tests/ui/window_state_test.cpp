// The main window's state without a window: which commands the busy state lets through, the
// selection's highlight and its undoing, the layer modes, and a document that a failed load
// leaves as it was.
#include "BusyState.h"
#include "LayerState.h"
#include "ProgramDocument.h"
#include "SelectionState.h"
#include "gCodeReader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

TEST(BusyStateTest, TheTableDecidesWhichCommandsRun) {
    // Per command: allowed without / with a program loaded, while idle, loading, rebuilding,
    // re-timing.
    struct TRow {
        TCommand Command;
        const char* Name;
        bool Idle[2], Loading[2], Rebuilding[2], Retiming[2];
    };
    const TRow Rows[] = {
        {TCommand::Load, "load", {true, true}, {false, false}, {false, false}, {false, false}},
        {TCommand::Output, "output", {false, true}, {false, false}, {false, true}, {false, true}},
        {TCommand::Options,
         "options",
         {true, true},
         {false, false},
         {false, false},
         {false, false}},
        {TCommand::View, "view", {false, true}, {false, false}, {false, true}, {false, true}},
        {TCommand::Layers, "layers", {true, true}, {false, false}, {false, false}, {false, false}},
        {TCommand::Close, "close", {true, true}, {false, false}, {true, true}, {false, false}},
    };
    for (const TRow& R : Rows)
        for (int Loaded = 0; Loaded < 2; ++Loaded) {
            const bool L = Loaded != 0;
            EXPECT_EQ(CommandAllowed(R.Command, TBusy::Idle, L), R.Idle[Loaded])
                << R.Name << " idle, loaded " << L;
            EXPECT_EQ(CommandAllowed(R.Command, TBusy::Loading, L), R.Loading[Loaded])
                << R.Name << " loading, loaded " << L;
            EXPECT_EQ(CommandAllowed(R.Command, TBusy::RebuildingLayers, L), R.Rebuilding[Loaded])
                << R.Name << " rebuilding, loaded " << L;
            EXPECT_EQ(CommandAllowed(R.Command, TBusy::Retiming, L), R.Retiming[Loaded])
                << R.Name << " re-timing, loaded " << L;
        }
}

TEST(BusyStateTest, AScopeSetsTheStateAndPutsTheOneBeforeBackHoweverItEnds) {
    std::vector<std::pair<TBusy, TBusy>> Changes;
    TBusyState State([&](TBusy Before, TBusy Now) { Changes.emplace_back(Before, Now); });
    State.SetFileLoaded(true);
    EXPECT_TRUE(State.Allows(TCommand::View));
    try {
        const TBusyState::TScope Loading(State, TBusy::Loading);
        EXPECT_FALSE(State.Allows(TCommand::View));
        {
            // The same state again changes nothing and reports nothing.
            const TBusyState::TScope Again(State, TBusy::Loading);
        }
        EXPECT_EQ(State.Current(), TBusy::Loading);
        throw std::runtime_error("the load fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(State.Current(), TBusy::Idle);
    EXPECT_TRUE(State.Allows(TCommand::View));
    {
        const TBusyState::TScope Rebuilding(State, TBusy::RebuildingLayers);
        const TBusyState::TScope Loading(State, TBusy::Loading);
    }
    const std::vector<std::pair<TBusy, TBusy>> Expected = {
        {TBusy::Idle, TBusy::Loading},
        {TBusy::Loading, TBusy::Idle},
        {TBusy::Idle, TBusy::RebuildingLayers},
        {TBusy::RebuildingLayers, TBusy::Loading},
        {TBusy::Loading, TBusy::RebuildingLayers},
        {TBusy::RebuildingLayers, TBusy::Idle},
    };
    EXPECT_EQ(Changes, Expected);
}

// A run under a parent, with a look of its own.
struct SelectionStateTest : testing::Test {
    TGLDummyCube Parent;
    TGLLines* Run = Parent.AddNewChild<TGLLines>();
    TSelectionState State;

    SelectionStateTest() {
        Run->SetLineColor(0x00112233);
        Run->SetLineWidth(1.5f);
    }
    // What the window does on a pick: keeps the run's look, highlights it, adds a selection.
    TGLLines* Pick() {
        State.SetPicked(Run);
        Run->SetLineColor(0x000000FF);
        Run->SetLineWidth(2.5f);
        auto* Selection = Parent.AddNewChild<TGLLines>();
        State.SetSelection(Selection);
        return Selection;
    }
};

TEST_F(SelectionStateTest, ClearingFreesTheSelectionAndGivesThePickedRunItsLookBack) {
    EXPECT_FALSE(State.Clear(Parent)); // nothing selected: nothing changes
    TGLLines* Selection = Pick();
    EXPECT_EQ(&State.ShownAs(*Selection), Run); // the selection shows as its run
    EXPECT_EQ(&State.ShownAs(*Run), Run);
    EXPECT_EQ(Parent.Count(), 2);
    EXPECT_TRUE(State.Clear(Parent));
    EXPECT_EQ(Parent.Count(), 1);
    EXPECT_EQ(Run->LineColor(), 0x00112233u);
    EXPECT_EQ(Run->LineWidth(), 1.5f);
    EXPECT_EQ(State.Picked(), nullptr);
    EXPECT_EQ(State.Selection(), nullptr);
    EXPECT_FALSE(State.Clear(Parent));
}

TEST_F(SelectionStateTest, ARestyledPickedRunKeepsItsHighlightAndReturnsToTheNewLook) {
    const auto NewLook = [](TGLLines& L) {
        L.SetLineColor(0x00445566);
        L.SetLineWidth(1.0f);
    };
    TGLLines* Other = Parent.AddNewChild<TGLLines>();
    Pick();
    State.Restyle(*Other, NewLook); // not picked: restyled at once
    EXPECT_EQ(Other->LineColor(), 0x00445566u);
    State.Restyle(*Run, NewLook);
    EXPECT_EQ(Run->LineColor(), 0x000000FFu); // still highlighted
    EXPECT_EQ(Run->LineWidth(), 2.5f);
    State.Clear(Parent);
    EXPECT_EQ(Run->LineColor(), 0x00445566u);
    EXPECT_EQ(Run->LineWidth(), 1.0f);
}

TEST(LayerStateTest, TheModesAndFlagsFollowTheLayerCommands) {
    TLayerState Layers;
    EXPECT_FALSE(Layers.ToggleHighlight()); // no boundaries: highlighting stays off
    EXPECT_FALSE(Layers.ShowLayers());
    EXPECT_FALSE(Layers.StartBoundaries()); // highlighting was off: no rebuild
    EXPECT_TRUE(Layers.AskLayers());
    Layers.AddBoundary(5);
    Layers.AddBoundary(-2);
    EXPECT_EQ(Layers.Layers(), (std::vector<double>{-2, 5}));
    EXPECT_EQ(Layers.LayerIndexOf(0), 1);

    EXPECT_TRUE(Layers.ToggleHighlight());
    EXPECT_FALSE(Layers.AskLayers());
    EXPECT_TRUE(Layers.ShowLayers());
    EXPECT_EQ(Layers.LayersState(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Layers.ToggleLayer(1));
    EXPECT_FALSE(Layers.LayerShown(1));
    EXPECT_TRUE(Layers.LayerShown(2));
    EXPECT_FALSE(Layers.ToggleLayer(3)); // no such layer
    EXPECT_FALSE(Layers.LayerShown(-1));

    EXPECT_TRUE(Layers.StartBoundaries()); // highlighting was on: the path is built again
    EXPECT_FALSE(Layers.ShowLayers());
    EXPECT_TRUE(Layers.Layers().empty());
    EXPECT_TRUE(Layers.LayersState().empty());
    Layers.AddBoundary(1);
    Layers
        .ClearLayers(); // a load drops the boundaries; the mode ends when it has shown the program
    EXPECT_TRUE(Layers.AskLayers());
    Layers.EndModes();
    EXPECT_FALSE(Layers.AskLayers());
}

class ProgramDocumentTest : public testing::Test {
protected:
    TTempDir Dir;
    TProgramDocument Document;

    std::string Write(const char* Name, std::string_view Text) {
        const std::string Path = Dir.File(Name);
        WriteBytes(Path, Text);
        return Path;
    }
    void Show(const std::string& Path) {
        Document.Read(Path, {});
        Document.TakePoints();
        Document.TakeText();
        Document.SetFileName(Path);
    }
};

TEST_F(ProgramDocumentTest, AProgramReadIsTakenStepByStep) {
    EXPECT_FALSE(Document.Loaded());
    Show(Write("first.nc", "G1 X1\nG1 X2\n"));
    std::int32_t Lines = -1, Done = 0;
    TReadProgress Progress;
    Progress.LinesRead = [&](std::int32_t N) { Lines = N; };
    Progress.LinesDone = [&](std::int32_t From, std::int32_t To, std::int32_t) {
        EXPECT_EQ(From, Done); // in order, each line once
        Done = To;
    };
    Document.Read(Write("second.nc", "G1 X1\nG1 X2\nG1 X3\n"), {}, Progress);
    EXPECT_EQ(Lines, 3);
    EXPECT_EQ(Done, 3);
    // Read aside: the document still holds the first program.
    EXPECT_EQ(Document.Reader().Points().Count(), 2);
    Document.TakePoints();
    EXPECT_EQ(Document.Reader().Points().Count(), 3);
    EXPECT_EQ(Document.Text().Count(), 2); // the list shows the first text until it takes the new
    const std::unique_ptr<TProgramText> Before = Document.TakeText();
    ASSERT_NE(Before, nullptr);
    EXPECT_EQ(Before->Count(), 2);
    EXPECT_EQ(Document.Text().Count(), 3);
    EXPECT_EQ(Document.Text()[2], "G1 X3");
    EXPECT_EQ(Document.Reader().Lines().Count(), 0); // the reader's copy of the text is gone
}

// The read runs on a worker: the caller's thread is called back while it waits, and may
// cancel it there.
TEST_F(ProgramDocumentTest, ACancelledReadLeavesTheDocumentAsItWas) {
    const std::string Good = Write("good.nc", "G1 X1\nG1 X2\n");
    Show(Good);
    std::string Big;
    for (int I = 0; I < 1000000; ++I)
        Big += "G1 X1\n";
    TReadProgress Progress;
    std::int32_t Waits = 0;
    Progress.Waiting = [&] {
        ++Waits;
        Document.CancelRead();
    };
    EXPECT_THROW(Document.Read(Write("big.nc", Big), {}, Progress), ELoadCancelled);
    EXPECT_GE(Waits, 1);
    Document.TakePoints();
    EXPECT_EQ(Document.TakeText(), nullptr);
    EXPECT_EQ(Document.Reader().Points().Count(), 2);
    EXPECT_EQ(Document.FileName(), Good);
    Document.CancelRead(); // no read under way: nothing to stop
}

TEST_F(ProgramDocumentTest, AFailedReadLeavesTheDocumentAsItWas) {
    const std::string Good = Write("good.nc", "G1 X1\nG1 X2\n");
    Show(Good);
    const std::string Cases[] = {
        Write("bad.nc", "G1 X5\nG1 X6\nG1 (open X7\n"), // two entries made before the failure
        Dir.File("missing.nc"),
    };
    for (const std::string& Path : Cases) {
        EXPECT_ANY_THROW(Document.Read(Path, {})) << Path;
        Document.TakePoints();
        EXPECT_EQ(Document.TakeText(), nullptr) << Path;
        EXPECT_EQ(Document.Reader().Points().Count(), 2) << Path;
        EXPECT_EQ(Document.Reader().Points().GetPoint(1).X(), 2.0) << Path;
        EXPECT_EQ(Document.Text().Count(), 2) << Path;
        EXPECT_EQ(Document.FileName(), Good) << Path;
    }
}

} // namespace
