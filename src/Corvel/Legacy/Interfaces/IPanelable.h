#pragma once
// A controller that shows one sub-panel of its panel library by key.

namespace Corvel::Interfaces {

template <class TKey, class TBucket, class TLibrary>
class IPanelable {
public:
    virtual ~IPanelable() = default;

    [[nodiscard]] virtual TLibrary& PanelLibrary() = 0;
    virtual void SetPanelLibrary(TLibrary library) = 0;
    // Hides every sub-panel of the library, then shows the one of `type`.
    virtual void OpenInnerPanel(TKey type) = 0;

protected:
    IPanelable() = default;
};

}  // namespace Corvel::Interfaces
