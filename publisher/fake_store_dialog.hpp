#pragma once
// FakeStoreDialog: the PC stub's store, the template
// "UI/_Veltrix_FakeStoreDialog": "Buy <product id> ?" with OK and Cancel.
// OK calls the success callback, Cancel the fail callback, each with an empty
// message, and the dialog goes.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "publisher/veltrix_payment_types.hpp"

namespace eng {
class Button;
class Engine;
class Text;
}  // namespace eng

namespace veltrix {

inline constexpr const char* kFakeStoreDialogTemplate = "UI/_Veltrix_FakeStoreDialog";

class FakeStoreDialog : public eng::Component {
public:
    void SetTitle(const std::string& title);
    void ButItem(const std::string& currentProductID, PaymentCallback success, PaymentCallback fail);

    std::string mDefaultMsg;
    eng::Ref<eng::Text> mDialogTitle;
    eng::Ref<eng::Text> mDialogMessage;
    eng::Ref<eng::Button> mButtonOK;
    eng::Ref<eng::Button> mButtonCancel;
    PaymentCallback t_successCallback;
    PaymentCallback t_failCallback;

protected:
    void on_create() override;

private:
    void find_parts();
    void answer(bool ok);
    bool m_answered = false;
};

void register_fake_store_dialog(eng::Engine& engine);

}  // namespace veltrix
