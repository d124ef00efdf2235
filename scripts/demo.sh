#!/usr/bin/env bash
# The main job on the embedded default: a SQLite project with sample materials, unit
# conversions, the unit table, the pure components at a temperature, their stored
# properties through the editing records, a mixture of them in two phases, a ChemSep
# import, and the sample project: made by qxmat init, then listed, its properties, a table
# and its plot, a report and results written.
set -euo pipefail
qxmat=$1
project=${2:-$(mktemp -d)}
mkdir -p "$project"
run() { echo "\$ qxmat $*"; "$qxmat" "$@"; echo; }
run convert 25 C F
run convert 1 atm psig
run convert 100 kg lbmole --mw 18.02
run convert 1 'USD/lb' 'USD/kg'
run units 'Heat transfer'
run db create materials "$project/materials.db" --sample --force
run component 1 --db "$project/materials.db"
run component 2 --T 25 --T-unit C --db "$project/materials.db"
run component 3 --T -196 --T-unit C --db "$project/materials.db"
run get 2 --db "$project/materials.db"
run mixture --db "$project/materials.db" --component 1:0.7:kmole:LIQUID1 \
    --component 2:0.3:kmole:LIQUID1 --component 3:1:kg:VAPOR --T 25 --T-unit C --P 1 --P-unit atm
root=$(cd "$(dirname "$0")/.." && pwd)
chemsep=$root/../shared/data/chemsep/chemsep1.xml
[ -f "$chemsep" ] || chemsep=$root/tests/import/data/compounds.xml
rm -f "$project/chemsep.db"
run import chemsep "$chemsep" --db "$project/chemsep.db"
run component 1 --T 50 --T-unit C --db "$project/chemsep.db"
sample=$project/sample
rm -rf "$sample"
run init "$sample"
run materials --project "$sample"
run props 'Fermentation broth' --T 35 --T-unit C --project "$sample"
run props 'Yeast cells' --project "$sample"
run table Ethanol viscosity --from 0 --to 70 --step 10 --T-unit C --plot "$sample/viscosity.svg" \
    --project "$sample"
run table 20 density --from 280 --to 340 --step 20 --unit g/cc --project "$sample"
run report 22 --project "$sample"
run results 22 --owner Stream --id 7 --project "$sample"
echo "The sample project is in $sample"
