#pragma once
// Streaming JSON writer for the driver's dump: commas and escaping handled here, once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view k);
    JsonWriter& String(std::string_view s);
    JsonWriter& Int(int64_t v);
    JsonWriter& Number(double v);
    JsonWriter& Bool(bool b);
    JsonWriter& Null();
    JsonWriter& Xyz(float x, float y, float z);
    const std::string& str() const { return out_; }

private:
    void Separate();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

}  // namespace zen
