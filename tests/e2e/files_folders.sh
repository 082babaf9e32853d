#!/usr/bin/env bash
# Saving and loading on the folders a technician meets: a name that is a
# symbolic link, a file of another case, another user's file, a folder
# nobody may write, and what a killed save left behind.
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/kt3.sh"

e2e_data
cd "$E2E_DIR"
cp "$KT3_SOURCE_DIR/tests/fixtures/e2e/autre_poste.KT3" AUTRE.KT3
mkdir reel
printf '1\r\n' >reel/ATELIER.KT3
ln -s reel/ATELIER.KT3 LIEN.KT3
printf '2\r\n' >copie.kt3
# The temporary file of a save killed long ago: its process has ended.
gone=$(bash -c 'echo $$')
touch ".COPIE.KT3.kt3-$gone-0"
# Another user's file, where root runs the tests.
if (($(id -u) == 0)); then
  printf '3\r\n' >AUTRUI.KT3
  chown 65534:65534 AUTRUI.KT3
fi

# A folder nobody may write: a read-only file system where root runs the
# tests (root writes anywhere else), a folder without write permission
# otherwise.
mkdir lecture
trap 'umount -l "$E2E_DIR/lecture" 2>/dev/null || true; chmod -R u+w "$E2E_DIR"; e2e_cleanup' EXIT
read_only=""
if (($(id -u) != 0)); then
  cp AUTRE.KT3 lecture/LECTURE.KT3
  chmod a-w lecture
  read_only=yes
elif mount -t tmpfs -o size=1m tmpfs lecture 2>/dev/null; then
  cp AUTRE.KT3 lecture/LECTURE.KT3
  mount -o remount,ro lecture
  read_only=yes
else
  echo "no read-only folder here: that part is skipped"
fi

e2e_start_at_bar --drive-a lecture
# From the drive menu to the name of the file to save on C:.
save_on_c() {
  wait_for "A:"
  walk "Down Enter" "sélection titre" Escape "sauvegarde dans"
}

# AUTRE.KT3 loaded, then saved as COPIE: copie.kt3 is the file asked about
# and replaced, and the killed save's file is gone.
walk f "Chargement" Enter "A:"
keys Down Enter
wait_for "$E2E_DIR/*.kt3"
keys Enter
wait_row 24 " AUTRE.KT3"
keys Down Enter
save_on_c
keys c o p i e Enter
wait_for "remplacement du fichier existant : O/N?"
keys o
wait_row 24 " COPIE.KT3"
[[ -e COPIE.KT3 ]] && fail "a second file beside copie.kt3: $(ls)"
expect_eq "$(line_of copie.kt3 1)" "$(line_of AUTRE.KT3 1)" "first line of copie.kt3"
expect_eq "$(wc -l <copie.kt3)" 2560 "lines of copie.kt3"
[[ -e ".COPIE.KT3.kt3-$gone-0" ]] && fail "the killed save's file is still there"

# Saved as LIEN: the link stays, the file it points to gets the configuration.
keys Enter
save_on_c
keys l i e n Enter
wait_for "remplacement du fichier existant : O/N?"
keys o
wait_row 24 " LIEN.KT3"
[[ -L LIEN.KT3 ]] || fail "LIEN.KT3 is no longer a link"
cmp -s reel/ATELIER.KT3 copie.kt3 || fail "the file behind the link was not written"

# Saved as AUTRUI: still the other user's.
if [[ -e AUTRUI.KT3 ]]; then
  keys Enter
  save_on_c
  keys a u t r u i Enter
  wait_for "remplacement du fichier existant : O/N?"
  keys o
  wait_row 24 " AUTRUI.KT3"
  expect_eq "$(stat -c %u:%g AUTRUI.KT3)" "65534:65534" "owner of AUTRUI.KT3"
  cmp -s AUTRUI.KT3 copie.kt3 || fail "AUTRUI.KT3 was not written"
fi

# The read-only folder: its file loads, a save there is refused.
if [[ -n "$read_only" ]]; then
  walk Up "Chargement" Enter "A:"
  keys Enter
  wait_for "$E2E_DIR/lecture/*.kt3"
  keys Enter
  wait_row 24 " LECTURE.KT3"
  walk "Down Enter" "A:" Enter "sélection titre" Escape "sauvegarde dans"
  keys e s s a i Enter
  wait_for "lecteur non pret"
  keys Space
  wait_gone "lecteur non pret"
  expect_eq "$(screen_row 24)" " LECTURE.KT3" "name after the refused save"
  [[ -e lecture/ESSAI.KT3 ]] && fail "a file was written in the read-only folder"
fi

ls -A | grep -q '^\.' && fail "hidden files were left: $(ls -A)"
keys Escape
wait_gone "Chargement"
keys s
expect_eq "$(wait_exit)" 0 "exit code after Sortie"
