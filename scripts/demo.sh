#!/usr/bin/env bash
# The main job on the embedded default: unit conversions and the unit table.
set -euo pipefail
qxmat=$1
run() { echo "\$ qxmat $*"; "$qxmat" "$@"; echo; }
run convert 25 C F
run convert 1 atm psig
run convert 100 kg lbmole --mw 18.02
run convert 1 'USD/lb' 'USD/kg'
run units 'Heat transfer'
