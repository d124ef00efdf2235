#include "JsonWriter.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace qxmat {
namespace {

void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    out += '"';
}

void appendScalar(std::string& out, const Scalar& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return appendString(out, *text);
    if (const auto* number = std::get_if<double>(&value))
        if (!std::isfinite(*number)) return void(out += "null");
    if (std::holds_alternative<std::monostate>(value)) return void(out += "null");
    out += scalarText(value);
}

class Writer {
public:
    std::string take() { return std::move(out_); }

    void object(const Record& record, int depth) {
        out_ += '{';
        bool first = true;
        for (const Field& field : record.fields()) {
            key(field.name, depth + 1, first);
            this->field(field);
        }
        for (const RecordPart& part : record.parts()) {
            key(part.name, depth + 1, first);
            part.list ? list(part.items, depth + 1) : object(part.items.front(), depth + 1);
        }
        close('}', depth, first);
    }

private:
    void newline(int depth) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    void key(const std::string& name, int depth, bool& first) {
        if (!first) out_ += ',';
        first = false;
        newline(depth);
        appendString(out_, name);
        out_ += ": ";
    }
    void close(char bracket, int depth, bool empty) {
        if (!empty) newline(depth);
        out_ += bracket;
    }
    void measure(const Scalar& value, const std::string& unit) {
        out_ += "{\"value\": ";
        appendScalar(out_, value);
        out_ += ", \"unit\": ";
        appendString(out_, unit);
    }
    void field(const Field& f) {
        if (f.unit.empty() && !f.user && f.source.empty()) return appendScalar(out_, f.value);
        measure(f.value, f.unit);
        if (f.user) {
            out_ += ", \"user\": ";
            measure(f.user->value, f.user->unit);
            out_ += '}';
        }
        if (!f.source.empty()) {
            out_ += ", \"source\": ";
            appendString(out_, f.source);
        }
        out_ += '}';
    }
    void list(const std::vector<Record>& items, int depth) {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out_ += ',';
            newline(depth + 1);
            object(items[i], depth + 1);
        }
        close(']', depth, items.empty());
    }

    std::string out_;
};

}  // namespace

std::string jsonOf(const Record& record) {
    Writer writer;
    writer.object(record, 0);
    return writer.take() + '\n';
}

}  // namespace qxmat
