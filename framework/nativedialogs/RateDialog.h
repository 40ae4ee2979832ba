// The platform's rate-the-app dialog. No platform offers one here: the facade's one
// implementation is unsupported and showing it does nothing.
#pragma once

namespace Cairn::NativeDialogs {

// Abstract facade. Main thread only.
class RateDialog {
public:
    virtual ~RateDialog() = default;

    // The implementation in use; the first read throws std::logic_error before the
    // foundation has started.
    static RateDialog& Instance();

    static bool Supported();
    static void Show();

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowImpl() = 0;
};

class RateDialog_Dummy final : public RateDialog {
public:
    bool SupportedImpl() const override { return false; }
    void ShowImpl() override {}
};

} // namespace Cairn::NativeDialogs
