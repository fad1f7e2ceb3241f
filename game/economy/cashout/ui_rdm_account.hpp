#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"

namespace eng::ui {
class InputField;
}

namespace game {

class XScaleButton;

// The account entry: the payout e-mail typed twice. Both entries must match and read as an
// e-mail address (AccountEmail) before it is stored; it closes through the UI manager.
class ARdmAccount : public fw::Behaviour {
 public:
  static constexpr const char* kMismatch = "The account number that needs to be entered twice is the same";

  virtual void OnBtnSure();
  // Nothing calls it.
  virtual void SubmitSuc(const std::string&, std::int64_t) {}
  virtual void CloseUI();

 protected:
  void awake() override;
  void start() override;

  virtual std::string storedEmail() const = 0;
  virtual void storeEmail(const std::string& email) = 0;
  // Closes the panel through the UI manager by its page.
  void closePanel();

 private:
  eng::Handle<XScaleButton> go_BtnClose, go_BtnSure;
  eng::Handle<eng::ui::InputField> go_InputAccount, go_InputEmail;
  bool closing_ = false;
};

class UIRdmAccountPP final : public ARdmAccount {
 public:
  static constexpr const char* kClassName = "UIRdmAccountPP";

 protected:
  std::string storedEmail() const override;
  void storeEmail(const std::string& email) override;
};

class UIRdmAccountAM final : public ARdmAccount {
 public:
  static constexpr const char* kClassName = "UIRdmAccountAM";

 protected:
  std::string storedEmail() const override;
  void storeEmail(const std::string& email) override;
};

}  // namespace game
