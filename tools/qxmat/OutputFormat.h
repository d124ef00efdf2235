#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "OutputRecord.h"

namespace qxmat {

// How a command prints its values: aligned text for a reader, CSV or JSON for a program.
enum class OutputFormat { Text, Csv, Json };

// --format text|csv|json; any other value is a usage error naming the three. csvRows says
// what the CSV rows are, for the help: "one row per unit".
CLI::Option* addFormatOption(CLI::App& command, OutputFormat& target, const std::string& csvRows);

// What a command prints: its record, the list whose items are its CSV rows (none: the record
// is one row), and how it shows the record as text.
struct CommandOutput {
    Record record;
    std::string csvRows;
    std::function<void(const Record&)> printText;
};

// The output in the format on standard output.
void printOutput(const CommandOutput& output, OutputFormat format);

}  // namespace qxmat
