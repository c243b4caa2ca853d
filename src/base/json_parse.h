#pragma once
// Parsing of JSON from outside the program with a bound on nesting, and short descriptions of
// parsed values for log lines. Header-only: the includer links nlohmann-json.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base {

inline constexpr int kMaxJsonDepth = 100;

struct JsonParse {
    nlohmann::json value;
    // Empty on success; otherwise a message naming the byte offset, never the bytes themselves.
    std::string error;
    bool ok() const { return error.empty(); }
};

namespace detail {

// The DOM builder with a bound on the depth of objects and arrays.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

  public:
    DepthLimitedSax(nlohmann::json& out, int maxDepth) : Base(out, false), maxDepth_(maxDepth) {}

    bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
    bool end_object() {
        depth_--;
        return Base::end_object();
    }
    bool end_array() {
        depth_--;
        return Base::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) {
        errorAt_ = position;
        Base::parse_error(position, token, ex);
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t errorAt() const { return errorAt_; }

  private:
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t errorAt_ = 0;
};

}  // namespace detail

// Parses `text` as one JSON value nested at most `maxDepth` levels deep (objects and arrays).
inline JsonParse parse_json(std::string_view text, int maxDepth = kMaxJsonDepth) {
    JsonParse result;
    detail::DepthLimitedSax sax(result.value, maxDepth);
    const bool ok = nlohmann::json::sax_parse(text, &sax);
    if (sax.tooDeep())
        result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    else if (!ok || sax.is_errored())
        result.error = "not valid JSON (at byte " + std::to_string(sax.errorAt()) + ")";
    if (!result.ok()) result.value = nullptr;
    return result;
}

// A bounded description of a value for a log line: scalars as JSON cut to maxBytes, objects
// and arrays by their kind and size.
inline std::string describe_json(const nlohmann::json& v, std::size_t maxBytes = 40) {
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + " values";
    std::string s = v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (s.size() > maxBytes) s = s.substr(0, maxBytes) + "...";
    return s;
}

}  // namespace base
