/*
 * Numbers objects from 1000 up and ends their lives: beginDestroy already cancels the destroy
 * token, while handles turn null only in the destructor.
 */
#include "engine/core/object.hpp"

namespace eng {
namespace {
int gNextInstanceId = 1000;
}

Object::Object(std::string name) : id_(gNextInstanceId++), name_(std::move(name)) {}

Object::~Object() {
  life_->alive = false;
  destroyed_.cancel();
}

void Object::beginDestroy() {
  if (destroying_) return;
  destroying_ = true;
  destroyed_.cancel();
}

}  // namespace eng
