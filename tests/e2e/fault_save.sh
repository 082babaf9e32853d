#!/usr/bin/env bash
# Saves that the disk refuses: a read-only folder, a full disk, one that
# fills up in the middle of the new file, one without a free inode, the
# options on a full current folder. Each disk is a small tmpfs of its own,
# mounted in a mount namespace of this script's own (gone with it). Each
# time: the program's own alert "lecteur non pret", the old file byte for
# byte, no new or temporary file, and the program goes on: the old file
# loads, keys typed at once act, "Sortie" ends it with 0.
if [[ -z "${KT3_SAVE_FAULTS_NAMESPACE:-}" ]]; then
  for how in "--mount" "--user --map-root-user --mount"; do
    # shellcheck disable=SC2086  # the options, split
    if unshare $how --propagation private true 2>/dev/null; then
      # shellcheck disable=SC2086
      KT3_SAVE_FAULTS_NAMESPACE=1 exec unshare $how --propagation private bash "$0" "$@"
    fi
  done
  echo "skipped: no mount namespace to mount disks in ($(unshare --mount true 2>&1))"
  exit 0
fi
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"
source "$(dirname "$0")/lib/faults.sh"

e2e_data
cd "$E2E_DIR"
disk="$E2E_DIR/disque"
mkdir "$disk"
# The disk goes before the folder that holds it (a read-only one would keep
# its files).
_save_cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  umount -l "$disk" 2>/dev/null || true
  e2e_cleanup
}
trap _save_cleanup EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>mount.err; then
  echo "skipped: a tmpfs cannot be mounted here: $(cat mount.err)"
  exit 0
fi
umount "$disk"
printf '1\r\n2\r\n' >old.KT3  # COPIE.KT3 as it must stay
printf '7\r\n1\r\n' >old.3KT  # OPTIONS.3KT likewise
new_size=$(wc -c <PROGDEF.KT3) # what a save writes

# Fills the disk's free space with a file of zeros (dd ends with ENOSPC).
fill() { dd if=/dev/zero of="$disk/remplissage" bs=4k 2>/dev/null || true; }

# The disk, each way: before the program starts, the files to keep on it.
read_only() { mount -o remount,ro "$disk"; }
full() {
  fill
  expect_eq "$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')" 0 "room left on the full disk"
}
# A page left: the new file's first write takes it, the next one fails.
one_page_left() {
  head -c 4096 /dev/zero >"$disk/une-page"
  fill
  rm "$disk/une-page"
  local room
  room=$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')
  ((room > 0 && room < new_size)) || fail "room left: $room bytes, for $new_size"
}
no_inode_left() {
  local i
  for ((i = 0; i < 100; i++)); do : 2>/dev/null >"$disk/vide-$i" || return 0; done
  fail "the disk still takes files"
}

# The configuration saved on A: as NAME (the replacement accepted), or the
# options in the current folder: until the alert.
save_on_a() {
  walk f "Chargement" "Down Enter" "A:" Enter "sélection titre" Escape "sauvegarde dans"
  local i name=$1
  for ((i = 0; i < ${#name}; i++)); do keys "${name:i:1}"; done
  keys Enter
  if [[ -f "$disk/${name^^}.KT3" ]]; then
    wait_for "remplacement du fichier existant : O/N?"
    keys o
  fi
}
save_options() { walk o "Port série" s ""; }

# COPIE.KT3 of A: loaded: the drive can still be read.
load_from_a() {
  walk f "Chargement" Enter "A:" Enter "$disk/*.kt3"
  keys Enter
  wait_row 24 " COPIE.KT3"
}
# Nothing to load from: the options are all there is.
no_load() { :; }

# name | mount options | the disk made so | what is saved | then | file
# that must stay as it was
cases=(
  "dossier en lecture seule|size=1m|read_only|save_on_a copie|load_from_a|COPIE.KT3"
  "disque plein|size=64k|full|save_on_a copie|load_from_a|COPIE.KT3"
  "disque plein, nouveau nom|size=64k|full|save_on_a neuf|load_from_a|COPIE.KT3"
  "plein pendant l'écriture|size=64k|one_page_left|save_on_a copie|load_from_a|COPIE.KT3"
  "plus d'inode libre|size=1m,nr_inodes=16|no_inode_left|save_on_a copie|load_from_a|COPIE.KT3"
  "options, dossier courant plein|size=256k|full|save_options|no_load|OPTIONS.3KT"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name options make_disk save then kept <<<"$c"
  pane_run "$E2E_DIR" "sleep 600" # nothing left at work on the disk
  mountpoint -q "$disk" && umount "$disk"
  mount -t tmpfs -o "$options" tmpfs "$disk"
  cp old.KT3 "$disk/COPIE.KT3"
  if [[ "$kept" == OPTIONS.3KT ]]; then
    # The program works in the disk's folder: its files are there.
    cp PROGDEF.KT3 aide.hlp "$disk/"
    cp old.3KT "$disk/OPTIONS.3KT"
    $make_disk
    start_at_bar_in "$disk"
  else
    $make_disk
    start_at_bar_in "$E2E_DIR" --drive-a "$disk"
  fi
  before=$(ls -A "$disk" | paste -sd' ')

  $save
  wait_for "lecteur non pret"
  expect_eq "$(screen_cols 11 5 26)" "╔══════ erreur ══════╗" "$name: the alert's title"
  expect_eq "$(screen_cols 12 5 26)" "║  lecteur non pret  ║" "$name: the alert"
  [[ -s "$E2E_STATUS" ]] && fail "$name: the program ended with $(cat "$E2E_STATUS")"
  keys Space
  wait_gone "lecteur non pret"
  cmp -s "$disk/$kept" "old.${kept##*.}" || fail "$name: $kept changed: $(od -c "$disk/$kept" | head -3)"
  expect_eq "$(ls -A "$disk" | paste -sd' ')" "$before" "$name: files on the disk"
  expect_eq "$(screen_row 24)" " PROGDEF.KT3" "$name: the name shown after the failed save"

  # Still at work: keys typed at once, a load, then the way out.
  keys Escape Escape f
  wait_for "Chargement"
  keys Escape
  wait_gone "Chargement"
  $then
  keys Escape Escape s
  expect_eq "$(wait_exit)" 0 "$name: exit code after Sortie"
done
pane_run "$E2E_DIR" "sleep 600"
umount "$disk"
exit 0
