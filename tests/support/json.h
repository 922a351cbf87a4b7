/*
 * Turns JSON text into a tree of nodes by recursive descent. One cursor moves through the text,
 * and the string, array, object and number branches pick up where the last step left it.
 * Containers call back into the value reader for their members, so nesting depth is call-stack
 * depth. Lookups on the finished tree throw when a key or index is absent, so a test stops there
 * instead of reading a default.
 */
#pragma once
// A small JSON reader for tests that check the driver's dump.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testjson {

// Parsing fills only the container or scalar that matches type; the rest keep their defaults, so a
// lookup on the wrong kind of value meets an empty container.
struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Value> a;
    std::vector<std::pair<std::string, Value>> o;  // keeps key order

    bool IsNull() const { return type == Type::Null; }
    // A linear scan: if a key occurs twice, both entries are stored and the first one is returned.
    const Value& operator[](const std::string& k) const {
        for (auto& [key, v] : o)
            if (key == k) return v;
        throw std::out_of_range("no key " + k);
    }
    const Value& operator[](size_t i) const { return a.at(i); }
    bool Has(const std::string& k) const {
        for (auto& [key, v] : o)
            if (key == k) return true;
        return false;
    }
    // Scalars and strings give 0, because they leave o empty.
    size_t size() const { return type == Type::Array ? a.size() : o.size(); }
    // Drops the fraction, so 2.9 gives 2; a value that is not a number gives 0.
    int Int() const { return static_cast<int>(n); }
};

class Parser {
public:
    // Keeps a reference, not a copy: the text must outlive the parser.
    explicit Parser(const std::string& text) : t_(text) {}
    Value Parse() {
        Value v = ParseValue();
        Skip();
        if (i_ != t_.size()) Fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("json: " + why + " at " + std::to_string(i_)); }
    void Skip() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\t' || t_[i_] == '\r')) ++i_;
    }
    bool Eat(char c) {
        Skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Fail(std::string("expected ") + c);
    }
    Value ParseValue() {
        Skip();
        if (i_ >= t_.size()) Fail("end of text");
        char c = t_[i_];
        Value v;
        if (c == '{') {
            ++i_;
            v.type = Value::Type::Object;
            if (Eat('}')) return v;
            do {
                // ParseString does not skip blanks itself, so the cursor must already be on the
                // opening quote.
                Skip();
                std::string k = ParseString();
                Expect(':');
                v.o.emplace_back(k, ParseValue());
            } while (Eat(','));
            Expect('}');
        } else if (c == '[') {
            ++i_;
            v.type = Value::Type::Array;
            if (Eat(']')) return v;
            // A comma commits to another value, so "[1,]" fails on the bracket.
            do v.a.push_back(ParseValue());
            while (Eat(','));
            Expect(']');
        } else if (c == '"') {
            v.type = Value::Type::String;
            v.s = ParseString();
        } else if (t_.compare(i_, 4, "true") == 0) {
            i_ += 4;
            v.type = Value::Type::Bool;
            v.b = true;
        } else if (t_.compare(i_, 5, "false") == 0) {
            i_ += 5;
            v.type = Value::Type::Bool;
        } else if (t_.compare(i_, 4, "null") == 0) {
            // A fresh Value is already Null, so only the cursor moves.
            i_ += 4;
        } else {
            size_t used = 0;
            try {
                // The window limits how much text is copied for each number; used then tells how
                // far to advance.
                v.n = std::stod(t_.substr(i_, 40), &used);
            } catch (...) { Fail("bad value"); }
            if (used == 0) Fail("bad value");
            i_ += used;
            v.type = Value::Type::Number;
        }
        return v;
    }
    std::string ParseString() {
        if (i_ >= t_.size() || t_[i_] != '"') Fail("expected string");
        ++i_;
        std::string out;
        while (i_ < t_.size() && t_[i_] != '"') {
            char c = t_[i_++];
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
            // negative and be rejected here.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
            if (c == '\\') {
                if (i_ >= t_.size()) Fail("bad escape");
                char e = t_[i_++];
                switch (e) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case 'r': out += '\r'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'u': {
                        unsigned cp = static_cast<unsigned>(std::stoul(t_.substr(i_, 4), nullptr, 16));
                        i_ += 4;
                        // Writes the code as UTF-8 in one, two or three bytes: 0xE9 becomes C3 A9,
                        // and 0x20AC becomes E2 82 AC.
                        if (cp < 0x80) out += static_cast<char>(cp);
                        else if (cp < 0x800) {
                            out += static_cast<char>(0xC0 | (cp >> 6));
                            out += static_cast<char>(0x80 | (cp & 0x3F));
                        } else {
                            out += static_cast<char>(0xE0 | (cp >> 12));
                            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                            out += static_cast<char>(0x80 | (cp & 0x3F));
                        }
                        break;
                    }
                    // Covers the escaped quote, backslash and slash, which stand for themselves.
                    default: out += e;
                }
            } else {
                out += c;
            }
        }
        if (i_ >= t_.size()) Fail("unterminated string");
        ++i_;
        return out;
    }
    const std::string& t_;
    size_t i_ = 0;
};

inline Value Parse(const std::string& text) { return Parser(text).Parse(); }

}  // namespace testjson
