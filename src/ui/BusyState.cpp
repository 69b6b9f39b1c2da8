#include "BusyState.h"

#include <utility>

bool CommandAllowed(TCommand Command, TBusy Busy, bool FileLoaded) {
    switch (Command) {
    case TCommand::Load:
    case TCommand::Options:
    case TCommand::Layers:
        // Each of them replaces or rebuilds the scene that the work in progress builds.
        return Busy == TBusy::Idle;
    case TCommand::Output:
    case TCommand::View:
        // The point list is being replaced only while a program loads.
        return FileLoaded && Busy != TBusy::Loading;
    case TCommand::Close:
        // A load holds the window's document half replaced; a re-timing walks its points.
        return Busy != TBusy::Loading && Busy != TBusy::Retiming;
    }
    return false;
}

TBusyState::TBusyState(std::function<void(TBusy, TBusy)> OnChange)
    : FOnChange(std::move(OnChange)) {}

void TBusyState::Set(TBusy Busy) {
    if (Busy == FCurrent)
        return;
    const TBusy Before = FCurrent;
    FCurrent = Busy;
    if (FOnChange)
        FOnChange(Before, Busy);
}

TBusyState::TScope::TScope(TBusyState& State, TBusy Busy)
    : FState(State), FBefore(State.Current()) {
    FState.Set(Busy);
}

TBusyState::TScope::~TScope() {
    FState.Set(FBefore);
}
