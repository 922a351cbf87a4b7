#include "engine/json_writer.h"

#include <cmath>
#include <cstdio>

namespace zen {

// A value right after its key takes no comma; otherwise each container's first entry goes without
// one. For {"a":1,"b":2}, "a" clears the flag, 1 uses up afterKey_, and "b" finds the flag cleared
// and adds the comma.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    // No Separate here: a closing bracket takes no comma, and the parent's flag was cleared at the
    // opening.
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

// Length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when the byte there does not start one.
static size_t Utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = at(i);
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so all of
    // them give 0.
    size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    unsigned char c = at(i + 1);
    // The second byte settles the rest: after E0 or F0 a low one is overlong, after ED a high one
    // is a surrogate, after F4 a high one passes U+10FFFF.
    if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) || (b == 0xF4 && c > 0x8F)) return 0;
    return n;
}

static void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x80 && c >= 0x20) {
                    out += static_cast<char>(c);
                } else if (size_t n = c >= 0x80 ? Utf8Length(s, i) : 0) {
                    out.append(s.substr(i, n));  // well-formed UTF-8 passes through unchanged
                    // The loop's own ++i steps over the sequence's last byte.
                    i += n - 1;
                } else {
                    // Control characters, and bytes that are not UTF-8 (a damaged key): escaped
                    // one by one, so the dump stays valid JSON and the byte can still be read.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                }
        }
    }
    out += '"';
}

JsonWriter& JsonWriter::Key(std::string_view k) {
    Separate();
    AppendEscaped(out_, k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    AppendEscaped(out_, s);
    return *this;
}
JsonWriter& JsonWriter::Int(int64_t v) {
    Separate();
    out_ += std::to_string(v);
    return *this;
}
JsonWriter& JsonWriter::Number(double v) {
    Separate();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    // A whole number below 1e9 prints as "%.9g" would print it, without formatting: a dump is
    // mostly such numbers, and the page's test hook dumps between frames.
    if (v == std::trunc(v) && std::fabs(v) < 1e9 && !(v == 0 && std::signbit(v))) {
        out_ += std::to_string(static_cast<int64_t>(v));
        return *this;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    out_ += buf;
    return *this;
}
JsonWriter& JsonWriter::Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}
JsonWriter& JsonWriter::Xyz(float x, float y, float z) {
    BeginArray();
    Number(x);
    Number(y);
    Number(z);
    return EndArray();
}

}  // namespace zen
