#pragma once
// What the main window is busy with, and which commands that leaves open. Loading a program
// and rebuilding the layers pump events from inside their work, so a user's click can arrive in
// the middle of either: one table decides which commands run then, and the window's enabling
// of its file commands follows the same table.
#include <functional>

enum class TBusy {
    Idle,
    Loading,          // a program is read, interpreted and shown
    RebuildingLayers, // the path is shown again with the layers' colours and visibility
    Retiming,         // the program's machining time is worked out again with new options
};

// The commands, grouped by what they need of the window's state.
enum class TCommand {
    Load,    // the open command, a recent file, a dropped file, the command-line file
    Output,  // the picture, coordinates and DXF exports, print, page setup
    Options, // the settings command
    View,    // the standard views, zoom, the mouse on the view, a click on a program line
    Layers,  // the layer buttons and the layer list
    Close,   // closing the window (otherwise it closes once the work ends)
};

// The table: whether Command runs while the window is Busy, with a program loaded or not
// (as of the last refresh of the command states).
bool CommandAllowed(TCommand Command, TBusy Busy, bool FileLoaded);

class TBusyState {
public:
    // OnChange runs after every change of the state, with the state before and the new one.
    explicit TBusyState(std::function<void(TBusy Before, TBusy Now)> OnChange = {});

    TBusy Current() const { return FCurrent; }
    bool Allows(TCommand Command) const { return CommandAllowed(Command, FCurrent, FFileLoaded); }

    // A program is loaded, as the last refresh of the command states found it.
    bool FileLoaded() const { return FFileLoaded; }
    void SetFileLoaded(bool Loaded) { FFileLoaded = Loaded; }

    // Sets a state for as long as it lives, then puts back the one before, however the work
    // ends.
    class TScope {
    public:
        TScope(TBusyState& State, TBusy Busy);
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TBusyState& FState;
        TBusy FBefore;
    };

private:
    void Set(TBusy Busy);

    TBusy FCurrent = TBusy::Idle;
    bool FFileLoaded = false;
    std::function<void(TBusy, TBusy)> FOnChange;
};
