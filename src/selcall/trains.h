#pragma once
// Sequence trains, inter-sequence delays, timers and call-back sequences.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

// The ten trains of advanced programming, in train order.
inline constexpr std::array kTrainEntries{
    MenuEntry{"Appel standard"_cp, "*TRAIN_EMI"},
    MenuEntry{"Décodage standard"_cp, "*TRAIN_DECOD"},
    MenuEntry{"décodage téléphone"_cp, "*TRAIN_TELE"},
    MenuEntry{"Appel téléphone"_cp, "*TRAIN_INTER"},
    MenuEntry{"RA avec code d'état (TX-RX)"_cp, "*TRAIN_RA"},
    MenuEntry{"Emission état"_cp, "*TRAIN_ETAT"},
    MenuEntry{"Transfert d'appel"_cp, "*TRAIN_TRANSFERT"},
    MenuEntry{"Emission lors d'appui alt."_cp, "*TRAIN_ALTERNAT"},
    MenuEntry{"Ack  interface télé."_cp, "*TRAIN_RA_INTER"},
    MenuEntry{"Emission en fin COM"_cp, "*TRAIN_FIN"},
};
inline constexpr std::array kInterSequenceEntries{
    MenuEntry{"n°1"_cp, "*NUMEROX"},
    MenuEntry{"n°2"_cp, "*NUMEROX"},
    MenuEntry{"n°3"_cp, "*NUMEROX"},
    MenuEntry{"n°4"_cp, "*NUMEROX"},
};
inline constexpr std::array kTimerEntries{
    MenuEntry{"Recep appel et envoi RA"_cp, "*TEMPO_RECEP"},
    MenuEntry{"Envoi état et envoi inter."_cp, "*TEMPO_ETAT"},
    MenuEntry{"Vérif. du déclenchement relais"_cp, "*TEMPO_VERIF"},
};
inline constexpr std::array kCallBackSideEntries{
    MenuEntry{"Séquence à l'émission"_cp, "*RA_EMI"},
    MenuEntry{"Séquence à la réception"_cp, "*RA_RECEP"},
};
inline constexpr std::array kCallBackSequenceEntries{
    MenuEntry{"Identité"_cp, "*TRAIN"},     MenuEntry{"Etat"_cp, "*TRAIN"},
    MenuEntry{"Relais"_cp, "*TRAIN"},       MenuEntry{"Appel"_cp, "*TRAIN"},
    MenuEntry{"Interface"_cp, "*TRAIN"},    MenuEntry{"Abonné"_cp, "*TRAIN"},
    MenuEntry{"Transfert"_cp, "*TRAIN"},    MenuEntry{"Spéciale n°1"_cp, "*TRAIN"},
    MenuEntry{"Spéciale n°2"_cp, "*TRAIN"}, MenuEntry{"Spéciale n°3"_cp, "*TRAIN"},
    MenuEntry{"Spéciale n°4"_cp, "*TRAIN"},
};
inline constexpr std::array<std::span<const MenuEntry>, 5> kTrainMenus{
    kTrainEntries,        kInterSequenceEntries,    kTimerEntries,
    kCallBackSideEntries, kCallBackSequenceEntries,
};

// Which programming menu a train is edited from.
enum class ProgrammingMode { advanced, simplified };

// The trains window (editor.info in the train menus): the listing of train
// `train`, its name as the window's title. A position read from an image
// that names no sequence shows "inconnue"; a pause beyond the five, none.
void showTrain(FramedWindow& window, const Settings& settings, std::uint8_t train);
// Lists train `train` and, on request, edits it position by position beside
// the chosen item of editor.menu. From advanced programming, a change of
// trains 1 or 2 forgets the standard call layout and a change of trains 3,
// 4 or 9 the telephone interface preset of simplified programming; from
// simplified programming neither is touched and the sequence list opens
// one column further left.
void trainEditor(EditorContext& editor, std::uint8_t train,
                 ProgrammingMode mode = ProgrammingMode::advanced);
// The inter-sequence choice's labels with each delay ("n°1 180 ms").
std::array<std::string, 5> refreshInterSequenceLabels(const Settings& settings);

// "Suites de séquences" of advanced programming: train `item` edited.
bool trainMenuHandler(EditorContext& editor, int item);
// "Interséquences".
void showInterSequenceDelays(FramedWindow& window, const Settings& settings);
bool interSequenceHandler(EditorContext& editor, int item);
// "Temporisations".
void showTimers(FramedWindow& window, const Settings& settings);
bool timerHandler(EditorContext& editor, int item);
// "Retour d'appel": the sequence of each side, or "pas de séquence" for a
// side that names none (15, read from an image).
void showCallBackSequences(FramedWindow& window, const Settings& settings);
bool callBackSideHandler(EditorContext& editor, int item);
// The eleven call-back sequences of the side chosen: the sequence becomes
// that side's; the list closes.
bool callBackSequenceHandler(EditorContext& editor, int item);

}  // namespace kt3
