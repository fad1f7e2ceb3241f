#pragma once

namespace game {

class ILotto {
 public:
  virtual ~ILotto() = default;
  virtual void Init() = 0;
};

class LottoController final : public ILotto {
 public:
  void Init() override {}
};

class INotify {
 public:
  virtual ~INotify() = default;
  virtual void Init() = 0;
};

class NotifyController final : public INotify {
 public:
  void Init() override {}
};

}  // namespace game
