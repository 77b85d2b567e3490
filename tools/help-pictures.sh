#!/bin/bash
# Makes the pictures of the manual (resources/help/bilder) from the running program under a
# virtual display: each picture starts Stufarium on the database named in build/app/stufarium.ini,
# clicks its way to a window, hides the main window when another is wanted and cuts the window out.
# Usage: tools/help-pictures.sh [NAME ...]   (all pictures, or those named; needs xvfb, xdotool,
# imagemagick and a built program)
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/help/bilder
shot=/work/shared/tools/screenshot
[ -x "$shot" ] || { echo "Das Werkzeug $shot fehlt." >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The main window stands centred on the 1366 × 768 screen: its tabs and first buttons lie here.
tab_verwaltung="495 146"; tab_berichte="610 146"; tab_bilder="725 146"; tab_einstellungen="865 146"; tab_info="970 146"
first_button="467 205"; second_button="467 237"
bilder_button="467 269"; sammlungen_button="467 338"; adressen_button="467 407"; glossar_button="467 476"
skin_bearbeiten="646 205"

# picture NAME ALONE STEP...: ALONE=1 hides the main window before the picture is taken. A step is
# "X Y" (a click there), "type:TEXT" (typed), "key:KEY" (pressed) or "hide:TITLE" (windows of that title hidden).
only=" $* "
picture() {
  local name=$1 alone=$2; shift 2
  [ "$only" = "  " ] || [[ $only == *" $name "* ]] || return 0
  {
    echo '#!/bin/bash'
    echo 'build/app/stufarium & sleep 5'
    for click in "$@"; do
      if [[ $click == type:* ]]; then echo "xdotool type --delay 60 '${click#type:}'; sleep 1"
      elif [[ $click == key:* ]]; then echo "xdotool key '${click#key:}'; sleep 1"
      elif [[ $click == hide:* ]]; then
        echo "for w in \$(xdotool search --onlyvisible --name '${click#hide:}'); do xdotool windowunmap \"\$w\"; done; sleep 1"
      else echo "xdotool mousemove $click click 1; sleep 2"; fi
    done
    [ "$alone" = 1 ] && echo 'for w in $(xdotool search --onlyvisible --name "^Stufarium$"); do xdotool windowunmap "$w"; done; sleep 1'
    echo 'wait'
  } > "$tmp/drive.sh"
  chmod +x "$tmp/drive.sh"
  local seconds=$((8 + 2 * $#))
  "$shot" "$tmp/screen.png" "$seconds" "$tmp/drive.sh" >/dev/null
  convert "$tmp/screen.png" -trim +repage "$out/$name.png"
  echo "$out/$name.png: $(identify -format '%wx%h' "$out/$name.png")"
}

picture hauptfenster_allgemein 0
picture hauptfenster_verwaltung 0 "$tab_verwaltung"
picture hauptfenster_berichte 0 "$tab_berichte"
picture hauptfenster_bilduebernahme 0 "$tab_bilder"
picture hauptfenster_einstellungen 0 "$tab_einstellungen"
picture hauptfenster_info 0 "$tab_info"
picture suche_ort 1 "$first_button" "type:Binn"
picture fundorte 1 "$tab_verwaltung" "$first_button"
picture stufarium 1 "$tab_verwaltung" "$second_button"
picture berichtverwaltung 1 "$tab_berichte" "$first_button"
picture berichtkategorien 1 "$tab_berichte" "$second_button"
# The demo's crystal forms: the category "Stufarium" chosen in the drop-down.
picture bilder 1 "$tab_verwaltung" "$bilder_button" "hide:^Stufarium$" "595 158" "type:Stuf" "key:Return"
picture sammlungen 1 "$tab_verwaltung" "$sammlungen_button"
# The pieces of the first collection, through "Sammlung bearbeiten".
picture sammlung 1 "$tab_verwaltung" "$sammlungen_button" "684 609" "hide:^Sammlungen verwalten$"
picture adressen 1 "$tab_verwaltung" "$adressen_button"
# "Adressgruppen verwalten" on the tab "Adressgruppen" of the address book.
picture adressgruppen 1 "$tab_verwaltung" "$adressen_button" "408 335" "1072 622" "hide:^Adressverwaltung$"
picture glossar 1 "$tab_verwaltung" "$glossar_button"
picture skins 1 "$tab_einstellungen" "$skin_bearbeiten"
# The optics of Calcit, from "Weitere Eigenschaften" of the minerals window (centred at 183,34).
picture optik 1 "$tab_verwaltung" "$second_button" "hide:^Stufarium$" "280 94" "type:Calcit" "424 351" "889 612" \
  "hide:^Stufarium verwalten$"
# The help viewer, opened by the help icon of "Suche nach Fundort".
picture hilfe 1 "601 205"
