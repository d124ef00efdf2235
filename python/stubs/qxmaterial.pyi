"""The qxmaterial materials and physical-properties library: unit conversion, the project's databases and its pure components, with every property evaluated over a number or a whole NumPy array of temperatures. Values are in the library's internal units, as the unit table spells them (K, Pa, kmole, J/kmole, J/kmole-K, kmole/Cubic m, N-s/sqm, watt/m-K)."""
# Made by make-stub.py from the module; run it again when the module changes.

import os
import typing
from typing import Any, Callable, Dict, Iterable, Iterator, List, Optional, Sequence, Tuple, Union

import numpy

__version__: str


class Unit:
    """One row of the unit table: a user unit, its dimension and how a value in it becomes a value in the internal unit."""
    @property
    def name(self) -> str:
        """the unit as users write it ("kg/Cubic m")"""
        ...
    @property
    def dimension(self) -> str:
        """the quantity it measures ("Density")"""
        ...
    @property
    def internal_unit(self) -> str:
        """the internal unit of that quantity as the table spells it ("kmole/Cubic m"), a name convert takes"""
        ...
    @property
    def factor(self) -> float:
        """user value x factor (+ offset) = value in the internal unit"""
        ...
    @property
    def offset(self) -> float:
        """added after scaling"""
        ...
    @property
    def gauge(self) -> bool:
        """a gauge pressure: the atmospheric pressure is the offset"""
        ...
    @property
    def type(self) -> int:
        """the change of basis: 1 mass to molar (divide by mw), 2 none, 3 volume to molar (times the molar density), 4 per mass to per mole (times mw), 5 per volume to per mole (divide by the molar density)"""
        ...
    def __repr__(self) -> str:
        ...


def to_internal(value: object, unit: str, mw: Optional[float] = None, density: Optional[float] = None) -> object:
    """A value (a number or an array of numbers) in a user unit, in the internal unit of its dimension (K, Pa, kmole, J/kmole, ...). mw, the molecular weight in g/mol, is needed for a unit on a mass basis; density, the molar density in kmole/Cubic m, for one on a volume basis. The not-set value 1e35 passes through. An unknown unit raises ValueError."""
    ...


def to_user(value: object, unit: str, mw: Optional[float] = None, density: Optional[float] = None) -> object:
    """The inverse of to_internal: a value in the internal unit, in the user unit. The not-set value 1e35 gives 0."""
    ...


def units() -> List[Unit]:
    """Every row of the unit table, in table order, as Unit objects."""
    ...


def unit(name: str) -> Unit:
    """The row of a unit name, in any case; ValueError when the table has none."""
    ...


class DatabaseError(RuntimeError):
    """A database engine's error (a RuntimeError), with the engine's text."""
    ...


def use_project(project_path: os.PathLike, database_dir: os.PathLike = '') -> None:
    """Points the library at a project's databases, as the host does: the project database project_path and the materials database database_dir/materials.db (the project's folder when database_dir is empty). Components loaded afterwards come from that materials database; components already held keep their values. Databases are files named by their path: an empty project_path, ":memory:" and "file:" URIs raise ValueError."""
    ...


def preferred_model(physical_property: str) -> Optional[str]:
    """The project's preferred model for a physical property ("Liquid Mixture Density" -> "Ideal" or "Rackett"), or None when the project names none."""
    ...


def set_preferred_model(physical_property: str, model: str) -> None:
    """Writes the project's preferred model for a physical property into its database. The liquid density of a material follows the model of "Liquid Mixture Density", "Ideal" or "Rackett" spelt exactly so; without one (or with another) it is 0."""
    ...


def materials_database() -> Optional[str]:
    """The path of the materials database the library reads, or None before use_project (a server's connect string as it may be shown, its password masked)."""
    ...


def create_database(kind: str, path: os.PathLike, sample: bool = False, replace: bool = False) -> None:
    """Creates a new database of a kind ("materials", "project", "step", "results") from the schema defined in the library; sample=True loads the sample data (materials: water 1, ethanol 2, nitrogen 3, sodium chloride 4). An existing file is an error unless replace=True, which builds the new database beside it and renames it over the old one. path may also be a PostgreSQL connect string ("postgresql://host/db"): the tables are made in that existing, empty database (replace=True empties it first, in the same transaction). Raises DatabaseError with the engine's text."""
    ...


def database_schema(kind: str, dialect: str = 'sqlite', sample: bool = False) -> str:
    """The script create_database runs for a kind of database, in SQLite's SQL or (dialect="postgresql") the server's: tables, indexes, views and write-through triggers; sample=True gives the kind's sample data (INSERT statements) instead. Raises ValueError for an unknown kind or dialect, or sample data of a kind that has none (results)."""
    ...


class Phase:
    """The phases of a material.

Members:

  LIQUID1

  LIQUID2

  VAPOR

  SOLID

  CELL1

  CELL2"""
    LIQUID1: typing.ClassVar[Phase]
    LIQUID2: typing.ClassVar[Phase]
    VAPOR: typing.ClassVar[Phase]
    SOLID: typing.ClassVar[Phase]
    CELL1: typing.ClassVar[Phase]
    CELL2: typing.ClassVar[Phase]
    __members__: typing.ClassVar[Dict[str, Phase]]
    def __init__(self, value: int) -> None:
        ...
    def __repr__(self) -> str:
        ...
    @property
    def name(self) -> str:
        """The phase as the databases name it ("LIQUID1")."""
        ...
    def __str__(self) -> str:
        ...
    def __eq__(self, other: object) -> bool:
        ...
    def __ne__(self, other: object) -> bool:
        ...
    def __getstate__(self) -> int:
        ...
    def __hash__(self) -> int:
        ...
    @property
    def value(self) -> int:
        """The library's number of the phase, 0 (LIQUID1) to 5 (CELL2)."""
        ...
    def __int__(self) -> int:
        ...
    def __index__(self) -> int:
        ...
    def __setstate__(self, state: int) -> None:
        ...


class PropertySource:
    """Where a property value comes from (Component.source): kind, form, range and text."""
    @property
    def kind(self) -> str:
        """"fixed", "correlation", "extrapolated", "estimate" or "default"."""
        ...
    @property
    def form(self) -> Optional[str]:
        """The form ("DIPPR 105", "extended Antoine", "Rackett", ...); for a default, the form that did not apply; None when there is none."""
        ...
    @property
    def range(self) -> Optional[Tuple[float, float]]:
        """The fitted range (Tmin, Tmax) in K, or None."""
        ...
    @property
    def text(self) -> str:
        """The source as qxmat component shows it."""
        ...
    def __str__(self) -> str:
        ...
    def __repr__(self) -> str:
        ...


class Component:
    """A pure component of the materials database, by its material identifier, name or CAS code. Components with one identifier share the library's data; a component stays valid as long as Python holds it, whatever the library's registry does. Values are in the library's internal units, as the unit table spells them: K, Pa, kmole, J/kmole, J/kmole-K, kmole/Cubic m, N-s/sqm, watt/m-K."""
    @typing.overload
    def __init__(self, id: int) -> None:
        """Loads the material with this identifier from the materials database of use_project (or shares it when it is loaded already). KeyError when the database does not hold it; DatabaseError when the database cannot be read."""
        ...
    @typing.overload
    def __init__(self, name: str) -> None:
        """Loads the material this text names: its CAS code ("64-17-5"), its name without regard to case, or else the one name that contains the text. KeyError when none does; ValueError naming the candidates when several do."""
        ...
    @typing.overload
    def __init__(self, *, cas: str) -> None:
        """Loads the material of this CAS code; KeyError when none has it, ValueError naming the candidates when several do."""
        ...
    def __repr__(self) -> str:
        ...
    @property
    def component_id(self) -> int:
        """The identifier of the component whose property rows it holds."""
        ...
    @property
    def name(self) -> str:
        """The common name."""
        ...
    @property
    def alias(self) -> str:
        """The alias."""
        ...
    @property
    def ovex_name(self) -> str:
        """The name in the external property system (its name in the materials database unless set): setting it renames the component for every handle on its data, as the host's SetOrvanePropertiesComponentNames."""
        ...
    @ovex_name.setter
    def ovex_name(self, value: str) -> None: ...
    @property
    def phase_name(self) -> str:
        """The phase as the database names it."""
        ...
    @property
    def phase(self) -> Phase:
        """The component's own phase."""
        ...
    @property
    def molecular_weight(self) -> Optional[float]:
        """Molecular weight, kg/kmol. None when not set."""
        ...
    @property
    def boiling_point(self) -> Optional[float]:
        """Normal boiling point, K. None when not set."""
        ...
    @property
    def critical_temperature(self) -> Optional[float]:
        """Critical temperature, K. None when not set."""
        ...
    @property
    def critical_pressure(self) -> Optional[float]:
        """Critical pressure, Pa. None when not set."""
        ...
    @property
    def critical_molar_volume(self) -> Optional[float]:
        """Critical molar volume, m3/kmol. None when not set."""
        ...
    @property
    def critical_compressibility(self) -> Optional[float]:
        """Critical compressibility factor. None when not set."""
        ...
    @property
    def rackett_critical_compressibility(self) -> Optional[float]:
        """Rackett compressibility factor. None when not set."""
        ...
    @property
    def bod(self) -> Optional[float]:
        """Biochemical oxygen demand, as stored. None when not set."""
        ...
    @property
    def cod(self) -> Optional[float]:
        """Chemical oxygen demand, as stored. None when not set."""
        ...
    @property
    def thod(self) -> Optional[float]:
        """Theoretical oxygen demand, as stored. None when not set."""
        ...
    @property
    def toc(self) -> Optional[float]:
        """Total organic carbon, as stored. None when not set."""
        ...
    @property
    def nitrogen(self) -> Optional[float]:
        """Nitrogen content, as stored. None when not set."""
        ...
    @property
    def btu_content(self) -> Optional[float]:
        """Heating value, J/kmol. None when not set."""
        ...
    @property
    def void_fraction(self) -> Optional[float]:
        """Void fraction of the solid. None when not set."""
        ...
    @property
    def regulatory_categories(self) -> List[str]:
        """The regulatory category codes ("HAP", "VOC", ...) in stored order."""
        ...
    @property
    def is_hap(self) -> bool:
        """Whether it is a hazardous air pollutant (category "HAP")."""
        ...
    @property
    def is_voc(self) -> bool:
        """Whether it is a volatile organic compound (category "VOC")."""
        ...
    def heat_capacity(self, T: object) -> object:
        """Heat capacity, J/kmol-K, in the component's own phase, at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def vapor_pressure(self, T: object) -> object:
        """Vapour pressure, Pa, at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def heat_of_vaporization(self, T: object) -> object:
        """Heat of vaporisation, J/kmol, at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def viscosity(self, T: object) -> object:
        """Viscosity, Pa s, in the component's own phase, at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def thermal_conductivity(self, T: object) -> object:
        """Thermal conductivity, W/m-K, in the component's own phase, at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def density(self, T: object, P: float = 101325.0, phase: Optional[Phase] = None) -> object:
        """Molar density, kmol/m3, at P in Pa (it matters for the vapour only) and in phase (a Phase; the component's own when None), at T in K: T is a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one vector loop, each value within 4 ulp of the number's). Missing data give the library's default value."""
        ...
    def source(self, name: str, T: float = 298.15, P: float = 101325.0, phase: Optional[Phase] = None) -> PropertySource:
        """Where the value of the property name ("heat_capacity", "vapor_pressure", "heat_of_vaporization", "density", "viscosity", "thermal_conductivity") comes from at T in K (P and phase as density takes them): a PropertySource. ValueError for another name."""
        ...
    def table(self, property: str, T_from: float, T_to: float, step: float) -> PropertyTable:
        """The property ("heat_capacity", "vapor_pressure", "heat_of_vaporization", "density" at one atmosphere in the component's own phase, "viscosity", "thermal_conductivity") from T_from to T_to (K, both included when the step meets T_to) by step: a PropertyTable with the columns "T" and the property, in internal units. ValueError for another property, a range that is not T_from > 0 up to T_to by step > 0, or one of more than 10001 rows."""
        ...


def clean_up_components() -> None:
    """Lets the library's registry go of every loaded component, as the host does when it cleans up: the next Component(id) loads anew; components held stay valid."""
    ...


def _destroy_registry() -> None:
    """Deletes the library's registry (Materials::Destroy), as the host does when it ends."""
    ...


def components(match: Optional[str] = None) -> list:
    """The materials of the materials database of use_project, by identifier, as dicts with id, name, cas and formula (None when not stored): every one, or with match those whose name, CAS code or formula contains that text, without regard to case. DatabaseError when the database cannot be read."""
    ...


class Material:
    """A process material of six phases, built from components with their amounts and phases. It holds its components as long as Python holds it, whatever the library's registry does. Values are in internal units."""
    def __init__(self, parts: Iterable, T: Optional[float] = None, P: Optional[float] = None, unit: str = 'kmole', name: str = '') -> None:
        """parts: (Component, amount) or (Component, amount, Phase) tuples; without a phase a component enters its own. Amounts are in unit, one unit of amount or mass for all parts (kmole, lbmole, kg, lb, ...). T (K) and P (Pa) default to the ambient conditions. ValueError for a part that is not such a tuple, an amount that is not a number of 0 or more, or a unit that is not one of amount or mass."""
        ...
    def __repr__(self) -> str:
        ...
    @property
    def phase_fractions(self) -> Dict[Phase, float]:
        """The molar fraction of every phase the material has, by Phase."""
        ...
    @property
    def components(self) -> List[Component]:
        """Every component once, phase by phase (LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2)."""
        ...
    @property
    def phases(self) -> Dict[Phase, List[Tuple[Component, float]]]:
        """The phases that have components, by Phase: each a list of (Component, mole fraction in the phase) in the phase's order."""
        ...
    def mole_fraction(self, component: Component, phase: Optional[Phase] = None) -> float:
        """The mole fraction of a component in the material, or in one phase (0 when the phase is absent)."""
        ...
    def phase_fraction(self, phase: Phase) -> float:
        """Molar fraction of the material in phase."""
        ...
    def mass_phase_fraction(self, phase: Phase) -> float:
        """Mass fraction in phase."""
        ...
    def volume_phase_fraction(self, phase: Phase) -> float:
        """Volume fraction in phase."""
        ...
    def phase_density(self, phase: Phase) -> float:
        """Density of phase, kmol/m3 (the vapour at the material's T and P, the others at one atmosphere)."""
        ...
    def phase_molecular_weight(self, phase: Phase) -> float:
        """Molecular weight of phase, kg/kmol."""
        ...
    @property
    def material_id(self) -> int:
        """The identifier of the project's material it was read from; 0 for one built from parts."""
        ...
    @property
    def name(self) -> str:
        """The name."""
        ...
    @name.setter
    def name(self, value: str) -> None: ...
    @property
    def temperature(self) -> float:
        """Temperature, K; a missing or non-physical value becomes the ambient one."""
        ...
    @temperature.setter
    def temperature(self, value: float) -> None: ...
    @property
    def pressure(self) -> float:
        """Pressure, Pa; a missing or negative value becomes the ambient one."""
        ...
    @pressure.setter
    def pressure(self, value: float) -> None: ...
    def heat_one_mole(self, Q: float) -> float:
        """Adds the heat Q (J/kmol) to one mole, raising (Q > 0) or lowering the temperature; returns the new temperature, K."""
        ...
    @property
    def molecular_weight(self) -> float:
        """Mean molecular weight, kg/kmol."""
        ...
    @property
    def bod(self) -> float:
        """Biochemical oxygen demand, mass-weighted."""
        ...
    @property
    def cod(self) -> float:
        """Chemical oxygen demand, mass-weighted."""
        ...
    @property
    def thod(self) -> float:
        """Theoretical oxygen demand, mass-weighted."""
        ...
    @property
    def toc(self) -> float:
        """Total organic carbon, mass-weighted."""
        ...
    @property
    def nitrogen(self) -> float:
        """Nitrogen content, mass-weighted."""
        ...
    @property
    def btu_content(self) -> float:
        """Heating value, J/kmol, mole-weighted."""
        ...
    @property
    def transfer_heat_capacity(self) -> float:
        """Heat capacity of the phases that flow (all but the vapour), J/kmol-K."""
        ...
    @property
    def transfer_molecular_weight(self) -> float:
        """Molecular weight of the phases that flow, kg/kmol."""
        ...
    @property
    def transfer_viscosity(self) -> float:
        """Viscosity of the phases that flow, Pa s."""
        ...
    def density(self, T: object = None, P: Optional[float] = None) -> object:
        """Density, kmol/m3: the condensed phases at one atmosphere, the vapour at P (Pa; the material's pressure when None), molar volumes added, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def heat_capacity(self, T: object = None) -> object:
        """Heat capacity, J/kmol-K, mole-weighted, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def viscosity(self, T: object = None) -> object:
        """Viscosity, Pa s, mass-weighted over every phase but the solid, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def thermal_conductivity(self, T: object = None) -> object:
        """Thermal conductivity, W/m-K, mass-weighted, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def heat_of_vaporization(self, T: object = None) -> object:
        """Heat of vaporisation of the two liquids, J/kmol, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def heat_of_condensation(self, T: object = None) -> object:
        """Heat of condensation of the vapour, J/kmol, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def transfer_density(self, T: object = None) -> object:
        """Density of the phases that flow (all but the vapour), kmol/m3, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def liquid_vapor_pressure(self, T: object = None, use_activity: bool = False) -> object:
        """Vapour pressure of the liquids by Raoult's law, Pa, optionally with the activity coefficients, at T in K: None for the material's own temperature, a number (a float comes back) or an array of any shape (an array of that shape comes back, computed in one loop)."""
        ...
    def heat_per_mole(self, T1: float, T2: float) -> float:
        """The heat (J/kmol) that brings one mole from T1 to T2 (K)."""
        ...
    def write_composition(self, results: object, owner: str, owner_id: int, size_unit: str = 'micron') -> None:
        """Writes the composition into a results database: results is a Project (the results.db beside its project database) or the path of a results database (or a PostgreSQL connect string). Each phase with components gets a [ThermodynamicPhase] row, a [PhaseComponents] row per component and a [SizeDistribution] row per size interval (limits in size_unit), owned by owner ("Stream", "Contents", "Air-Emission" or "Utility", any case) owner_id. All of the material's rows are written or, when the database refuses one, none: DatabaseError with the engine's text. FileNotFoundError for a file that is not there; ValueError for another owner or a size unit that is not a length."""
        ...
    def composition_report(self, kind: object = 'material') -> str:
        """The composition report as the library writes it into a host's report: phase by phase the phase, its mass fraction and each component's mass fraction in it, lines ending in CR LF. kind names the report ("material", "stream", "contents", "air-emission": the same text) or is a Phase, whose block alone comes back (empty when it has no components)."""
        ...
    def activity_coefficients(self, package: str, phase: Phase = ..., flash: bool = True, property_spec: str = '') -> dict:
        """Obtains the activity coefficients of the components of phase from the property package of the external system, at the material's temperature and pressure, each component under its external name (Component.ovex_name), and stores them; returns them by component name. With flash (the default) the liquid is flashed first: when it splits into two liquids, the phase becomes the first liquid (the one richer in the first component) and the phase fractions stay. property_spec "IDEAL" gives 1 for every component. ExternalSystemError when the system is not installed or gives no result (the coefficients then stay as they were); ValueError for a phase without components."""
        ...
    def henrys_constants(self, package: str, phase: Phase = ..., henry_set: str = '', property_spec: str = '') -> dict:
        """Obtains the Henry's constants (Pa: the pressure times the liquid fugacity coefficient, Henry's-constant set "H" + henry_set) of the components of phase and stores them on the LIQUID1 entries; returns those of LIQUID1 by component name. Without a result each takes the liquid vapour pressure, as the library does, with a UserWarning carrying the system's messages; property_spec "IDEAL" changes nothing. ExternalSystemError when the system is not installed."""
        ...
    def flash(self, package: str, three_phase: bool = False) -> FlashResult:
        """Flashes the material's overall composition at its temperature and pressure with the property package of the external system (a vapour-liquid flash, or with three_phase a vapour-liquid-liquid one): a FlashResult. The material is not changed. ExternalSystemError when the system is not installed or gives no result (no convergence, numbers that are not finite, a component it does not know)."""
        ...
    def activity_coefficient(self, component: Component, phase: Phase = ...) -> Optional[float]:
        """The activity coefficient of a component in phase (1.0 until set), None when the phase does not hold it."""
        ...
    def henrys_constant(self, component: Component, phase: Phase = ...) -> Optional[float]:
        """The Henry's constant of a component in phase, Pa (1.0 until set), None when the phase does not hold it."""
        ...
    def table(self, property: str, T_from: float, T_to: float, step: float) -> PropertyTable:
        """The bulk property ("density" at the material's pressure, "heat_capacity", "viscosity", "thermal_conductivity", "heat_of_vaporization", "heat_of_condensation", "liquid_vapor_pressure", "transfer_density") from T_from to T_to (K, both included when the step meets T_to) by step: a PropertyTable with the columns "T" and the property, in internal units. ValueError for another property, a range that is not T_from > 0 up to T_to by step > 0, or one of more than 10001 rows."""
        ...


class Project:
    """A project open as the host opens one (QXMaterialEntry::OpenProject): the library pointed at its project and materials databases and every material read. Close it with close() or use it as a context manager (with qxmaterial.Project(path) as p: ...); one project is open at a time. Materials read from it stay valid after it is closed."""
    def __init__(self, path: os.PathLike) -> None:
        """Opens the project of path: a project folder (its project.db, with materials.db and results.db beside it, as qxmat init makes it) or a project database file (the materials database in its folder). FileNotFoundError when the project or materials database is missing; ValueError while another project is open. Rows of a material that cannot be placed are left out with a UserWarning naming the material."""
        ...
    def close(self) -> None:
        """Closes the project (QXMaterialEntry::CloseProject); closing twice does nothing."""
        ...
    @property
    def closed(self) -> bool:
        """Whether the project is closed."""
        ...
    def __enter__(self) -> Project:
        ...
    def __exit__(self, *args) -> None:
        ...
    @property
    def project_database(self) -> str:
        """The path of the project database."""
        ...
    @property
    def materials_database(self) -> str:
        """The materials database (a server's connect string with its password masked)."""
        ...
    @property
    def results_database(self) -> str:
        """The path of the results database beside the project database, which Material.write_composition(project, ...) writes to."""
        ...
    def materials(self) -> list:
        """The materials of the project, by identifier, as dicts with id, name and kind ("PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent", or None). ValueError once the project is closed."""
        ...
    def material(self, key: Union[int, str], step: int = 1) -> Material:
        """The material of the project that key names, read as the library reads it (a Material with its phases, amounts, condition and size distributions): its identifier, its CAS code, its name in any case, or else the one name that contains the text. A cell material takes its cell phases from the cell types of step. KeyError when none matches, ValueError naming the candidates when several do, or once the project is closed."""
        ...
    def __repr__(self) -> str:
        ...


class ExternalSystemError(RuntimeError):
    """The external property system is not installed, or gave no result (a RuntimeError): the system's own messages, then why."""
    ...


class FlashResult:
    """A flash of a material by the external system (Material.flash): the phase fractions and each phase's mole fractions by component name."""
    @property
    def vapor_fraction(self) -> float:
        """The vapour's molar share of the feed."""
        ...
    @property
    def liquid2_fraction(self) -> Optional[float]:
        """The second liquid's share of the liquid (three-phase flash), else None."""
        ...
    @property
    def liquid1(self) -> object:
        """The mole fractions of the first liquid (the one richer in the first component) by component name (three-phase flash), else None."""
        ...
    @property
    def liquid2(self) -> object:
        """The mole fractions of the second liquid (three-phase flash), else None."""
        ...
    @property
    def vapor(self) -> dict:
        """The mole fractions of the vapour, by component name."""
        ...
    def __repr__(self) -> str:
        ...


def _reload_configuration() -> None:
    """Reads the configuration file named by QXMATERIAL_CONFIG again and looks for the external system anew, for tests that install one while the process runs."""
    ...


class PropertyTable:
    """A property over a range of temperatures (Component.table, Material.table): columns of float64 arrays with their units."""
    @property
    def title(self) -> str:
        """The name of the component or material."""
        ...
    @property
    def columns(self) -> List[str]:
        """The column names: "T", the property."""
        ...
    @property
    def units(self) -> List[str]:
        """The unit of each column, in order."""
        ...
    def __getitem__(self, name: str) -> numpy.ndarray[numpy.float64]:
        """A column by name, as a float64 array."""
        ...
    def __len__(self) -> int:
        ...
    def to_frame(self) -> object:
        """The table as a pandas DataFrame, one column each, with the units in frame.attrs["units"] and the title in frame.attrs["title"]. ImportError when pandas is not installed."""
        ...
    def __repr__(self) -> str:
        ...
