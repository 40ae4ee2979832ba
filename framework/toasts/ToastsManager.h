// Short toast messages of the platform. The facade forwards to one implementation made on
// first use, once the foundation has started: the Android one, over the framework's Java side.
#pragma once

#include <memory>
#include <string>

namespace Cairn::NativeToasts {

// Abstract facade. Main thread only.
class ToastsManager {
public:
    virtual ~ToastsManager() = default;

    // The implementation in use; the first read throws std::logic_error before the
    // foundation has started, and makes nothing.
    static ToastsManager& Instance();

    static bool Supported();
    static void ShowText(const std::string& text);

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowTextImpl(const std::string& text) = 0;
};

// Over "org.cairn.foundation.toasts.ToastsManager": "showText"(text).
class ToastsManager_Android final : public ToastsManager {
public:
    ToastsManager_Android();

    bool SupportedImpl() const override { return true; }
    void ShowTextImpl(const std::string& text) override;
};

// Unsupported: shows nothing.
class ToastsManager_Dummy final : public ToastsManager {
public:
    bool SupportedImpl() const override { return false; }
    void ShowTextImpl(const std::string&) override {}
};

} // namespace Cairn::NativeToasts
