#pragma once
// Plugs the record's file form into the persistence service's binary serializer. Include it
// wherever the record is saved or loaded, so that every use sees the same form.
#include "game/services/extra/extra_entity.hpp"
#include "game/services/persist/serializer.hpp"

namespace game {

template <>
struct BinaryForm<ExtraEntity> : ExtraEntityCodec {};

}  // namespace game
