// Text assets: the contents of a text or binary file under the resources (.txt, .json,
// .bytes, .csv, .xml), readable as UTF-8 text or as raw bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {

// A file's contents kept as loaded; an asset object.
class TextAsset : public Object {
public:
    // `contents` are the file's bytes, kept exactly.
    explicit TextAsset(std::string contents = {}, std::string name = {});

    // The contents as UTF-8 text, without a leading byte-order mark. Valid while the asset lives.
    std::string_view Text() const;
    // The contents exactly as in the file.
    std::span<const std::uint8_t> Bytes() const;

private:
    std::string _contents;
};

} // namespace Engine
