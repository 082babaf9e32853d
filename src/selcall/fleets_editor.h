#pragma once
// The fleets, reached from "Flottes dans le réseau": whether the network
// has fleets at all, to which of the ten fleets the set belongs, and
// whether it makes fleet calls.
#include "editors/editor_context.h"
#include "ui/screen_point.h"

namespace kt3 {

// The fleets window: interior columns 52..74, rows 12..23.
inline constexpr Rect kFleetsWindow{52, 12, 74, 23};

// "Appartenance :", the ten memberships, "Appel de flotte : ".
void showFleets(FramedWindow& window, const Settings& settings);

// The "OUI" / "NON" list of "Flottes dans le réseau", beside the options
// window (editor.info). "OUI" opens the fleets window and its menu and
// keeps the list open; "NON" empties the fleet sequence and closes it.
bool fleetPresenceHandler(EditorContext& editor, int item);
// "Appartenance" / "Appel" beside the fleets window (editor.info);
// presenceItem is where the "OUI" / "NON" list's current item stands.
// Never closes its list.
bool fleetMenuHandler(EditorContext& editor, ScreenPoint presenceItem, int item);
// "Aucune", "Flotte 0" .. "Flotte 9": "Aucune" clears every membership and
// closes the list; a fleet asks OUI / NON and keeps it open.
bool fleetMembershipHandler(EditorContext& editor, int item);

}  // namespace kt3
