#include "platform/firebase/FirebaseParameterText.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace QKFirebase {

namespace {

constexpr char HEX[] = "0123456789abcdef";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (IsControl(c)) {
                    out.append("\\u00");
                    out.push_back(HEX[c >> 4]);
                    out.push_back(HEX[c & 0xF]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

template <class N>
void AppendNumber(std::string& out, N value) {
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void AppendValue(std::string& out, const ParameterValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (NeedsQuoting(*text))
            AppendJsonString(out, *text);
        else
            out.append(*text);
    } else if (const auto* number = std::get_if<int>(&value)) {
        AppendNumber(out, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        AppendNumber(out, *real);
    } else {
        out.append(std::get<bool>(value) ? "True" : "False");
    }
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// A reader over the text; every Read* answers false and leaves the result unusable on a
// text that is not of the form.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _at == _text.size(); }
    bool Peek(char c) const { return _at < _text.size() && _text[_at] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++_at;
        return true;
    }

    // A JSON string, the opening quotation mark included.
    bool ReadJsonString(std::string& out) {
        if (!Take('"')) return false;
        while (_at < _text.size()) {
            const char c = _text[_at++];
            if (c == '"') return true;
            if (IsControl(static_cast<unsigned char>(c)) && c != 0x7F) return false;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (_at == _text.size()) return false;
            switch (_text[_at++]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!ReadHex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        std::uint32_t low = 0;
                        if (!Take('\\') || !Take('u') || !ReadHex4(low) || low < 0xDC00 || low >= 0xE000) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return false;
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    // A bare value: everything up to the next ',' or '}' (which stays unread).
    void ReadBare(std::string& out) {
        const std::size_t end = _text.find_first_of(",}", _at);
        const std::size_t stop = end == std::string_view::npos ? _text.size() : end;
        out.assign(_text.substr(_at, stop - _at));
        _at = stop;
    }

private:
    bool ReadHex4(std::uint32_t& code) {
        if (_text.size() - _at < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = _text[_at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

} // namespace

std::string ValueText(const ParameterValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    std::string out;
    AppendValue(out, value);
    return out;
}

bool NeedsQuoting(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ',' || c == ':' || c == '"' || c == '{' || c == '}' || IsControl(c)) return true;
    }
    return false;
}

void AppendParameterText(std::string& out, const Parameters& parameters) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, key);
        out.append(": ");
        AppendValue(out, value);
    }
    out.push_back('}');
}

std::string WriteParameterText(const Parameters& parameters) {
    std::string out;
    AppendParameterText(out, parameters);
    return out;
}

std::optional<ParameterTexts> ReadParameterText(std::string_view text) {
    Reader reader(text);
    ParameterTexts entries;
    if (!reader.Take('{')) return std::nullopt;
    if (!reader.Take('}')) {
        do {
            std::string key;
            std::string value;
            if (!reader.ReadJsonString(key) || !reader.Take(':')) return std::nullopt;
            reader.Take(' ');
            if (reader.Peek('"')) {
                if (!reader.ReadJsonString(value)) return std::nullopt;
            } else {
                reader.ReadBare(value);
            }
            entries.emplace_back(std::move(key), std::move(value));
        } while (reader.Take(','));
        if (!reader.Take('}')) return std::nullopt;
    }
    if (!reader.AtEnd()) return std::nullopt;
    return entries;
}

} // namespace QKFirebase
