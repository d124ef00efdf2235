#include "OutputFormat.h"

#include <fmt/format.h>

#include "CsvWriter.h"
#include "JsonWriter.h"

namespace qxmat {

CLI::Option* addFormatOption(CLI::App& command, OutputFormat& target, const std::string& csvRows) {
    const auto store = [&target](const std::string& text) {
        if (text == "text")
            target = OutputFormat::Text;
        else if (text == "csv")
            target = OutputFormat::Csv;
        else if (text == "json")
            target = OutputFormat::Json;
        else
            throw CLI::ValidationError("--format",
                                       fmt::format("text, csv or json, not \"{}\"", text));
    };
    return command
        .add_option_function<std::string>(
            "--format", store,
            fmt::format("output format: text (default), csv ({}; units in the column names) or "
                        "json (a value with a unit as {{\"value\": ..., \"unit\": ...}}; "
                        "not set: null)",
                        csvRows))
        ->type_name("FORMAT");
}

void printOutput(const CommandOutput& output, OutputFormat format) {
    switch (format) {
        case OutputFormat::Text:
            output.printText(output.record);
            return;
        case OutputFormat::Csv:
            fmt::print("{}", csvOf(output.record, output.csvRows));
            return;
        case OutputFormat::Json:
            fmt::print("{}", jsonOf(output.record));
            return;
    }
}

}  // namespace qxmat
