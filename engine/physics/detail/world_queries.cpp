/*
 * Answers point, overlap, ray and shape-cast queries against the Box2D world. Area lookups ask the
 * world's tree for fixtures near a box, then apply the filter and an exact test. Box2D answers per
 * fixture, so sortByDepthAndAge and finishHits reduce results to one per collider in a fixed
 * order. The overlap and touching lookups leave that to the caller: they append to out without
 * clearing it and may repeat a collider.
 */
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/physics2d.hpp"

namespace eng::physics_detail {

// ---------------------------------------------------------------- queries

void World::sortByDepthAndAge(std::vector<Collider2D*>& v) {
  // Keys are read once per entry rather than at each comparison. Lower z comes first, and at equal
  // z the older collider.
  std::vector<std::pair<std::pair<float, std::uint32_t>, Collider2D*>> keyed;
  keyed.reserve(v.size());
  for (Collider2D* c : v) keyed.push_back({{c->transform().position().z, c->state().seq}, c});
  std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // Repeats of a collider have equal keys, so they stand side by side where unique() can drop
  // them.
  keyed.erase(std::unique(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.second == b.second; }),
              keyed.end());
  v.clear();
  for (auto& k : keyed) v.push_back(k.second);
}

void World::pointQuery(Vec2 p, const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
  out.clear();
  if (!finite(p)) return;
  FixtureCollector near;
  b2AABB box;
  // A box without area is enough to find candidates. The tree's boxes are larger than the shapes,
  // so TestPoint decides; edge and chain shapes contain no point and are not found.
  box.lowerBound = toB2(p);
  box.upperBound = toB2(p);
  world_.QueryAABB(&near, box);
  for (b2Fixture* f : near.found) {
    ColliderState* cs = stateOf(f);
    if (acceptsState(filter, cs) && f->TestPoint(toB2(p))) out.push_back(cs->owner);
  }
  sortByDepthAndAge(out);
}

void World::shapeOverlap(const b2Shape& shape, const b2Transform& xf, const ContactFilter2D& filter,
                         const b2Body* exclude, const ColliderState* self, std::vector<Collider2D*>& out) const {
  FixtureCollector near;
  world_.QueryAABB(&near, shapeBounds(shape, xf));
  for (b2Fixture* f : near.found) {
    // exclude leaves out a whole body, self just one collider, whose body may carry others that
    // count.
    if (exclude && f->GetBody() == exclude) continue;
    ColliderState* cs = stateOf(f);
    if (cs == self || !acceptsState(filter, cs)) continue;
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(cs->owner);
  }
}

namespace {
struct RayCollector final : b2RayCastCallback {
  const ContactFilter2D* filter;
  bool all;
  std::vector<RaycastHit2D> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    ColliderState* cs = World::stateOf(f);
    if (!acceptsState(*filter, cs)) return -1;
    RaycastHit2D h;
    h.collider = cs->owner;
    h.point = fromB2(point);
    h.normal = fromB2(normal);
    h.fraction = fraction;
    hits.push_back(h);
    // The return value steers Box2D: 1 keeps the whole ray, the hit's fraction cuts it there, and
    // -1 above ignores the fixture. After a hit at 0.8 only nearer ones follow, so hits may still
    // hold several and finishHits picks the nearest.
    return all ? 1.0f : fraction;
  }
};

}  // namespace

// Nearest first, one hit per collider, ties by creation order.
void World::finishHits(std::vector<RaycastHit2D>& hits, float distance, bool all) {
  auto seq = [](const RaycastHit2D& h) { return h.collider->state().seq; };
  // Groups by collider, nearest first, so unique() keeps the nearest hit of each. Collider 4 at
  // 0.6 and 0.2 and collider 2 at 0.5 become 2 at 0.5 and 4 at 0.2; the second sort then puts 4
  // first.
  std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (seq(a) != seq(b)) return seq(a) < seq(b);
    return a.fraction < b.fraction;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
             hits.end());
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return seq(a) < seq(b);
  });
  if (!all && hits.size() > 1) hits.resize(1);
  for (auto& h : hits) {
    // The fractions must have been measured along this same distance: 0.25 of 10 gives 2.5.
    h.distance = h.fraction * distance;
    h.rigidbody = h.collider->attachedRigidbody();
  }
}

void World::rayCast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter, bool all,
                    std::vector<RaycastHit2D>& out) const {
  out.clear();
  if (!finite(origin)) return;
  const float len = finite(direction) ? direction.length() : 0.0f;
  const float dist = std::isfinite(distance) ? std::min(distance, kMaxQueryDistance) : kMaxQueryDistance;
  const Vec2 dir = len > 0 ? direction / len : Vec2{};
  // A zero or non-finite direction, or a zero or negative distance, leaves only the question of
  // what lies at the origin.
  const bool pointCast = !(len > 0) || !(dist > 1e-6f);
  // Box2D's ray cast does not report a solid shape that the ray starts inside, so those hits come
  // from the point query, at fraction 0.
  if (pointCast || owner_.settings().queriesStartInColliders) {
    std::vector<Collider2D*> inside;
    pointQuery(origin, filter, inside);
    for (Collider2D* c : inside) {
      RaycastHit2D h;
      h.collider = c;
      h.point = origin;
      h.normal = dir * -1.0f;
      h.fraction = 0;
      h.centroid = origin;
      out.push_back(h);
    }
  }
  const b2Vec2 from = toB2(origin), to = toB2(origin + dir * dist);
  // Far from the origin a very short ray can round to no ray at all, which Box2D refuses.
  if (!pointCast && (to - from).LengthSquared() > 0) {
    RayCollector rc;
    rc.filter = &filter;
    rc.all = all;
    world_.RayCast(&rc, from, to);
    for (auto& h : rc.hits) {
      h.centroid = h.point;
      out.push_back(h);
    }
  }
  finishHits(out, pointCast ? 0.0f : dist, all);
}

void World::shapeCast(const std::vector<Caster>& casters, Vec2 direction, float distance, const ContactFilter2D& filter,
                      const b2Body* exclude, bool startInside, bool all, std::vector<RaycastHit2D>& out) const {
  out.clear();
  if (casters.empty()) return;
  const float len = finite(direction) ? direction.length() : 0.0f;
  const float dist = std::isfinite(distance) && distance > 0 ? std::min(distance, kMaxQueryDistance) : 0.0f;
  const Vec2 dir = len > 0 ? direction / len : Vec2{};
  const b2Vec2 translation = toB2(dir * dist);
  const bool moves = len > 0 && dist > 0;

  FixtureCollector near;
  for (const Caster& k : casters) {
    // The box around start and end covers the whole sweep, since the caster moves without turning.
    b2AABB from = shapeBounds(*k.shape, k.xf);
    b2Transform to = k.xf;
    to.p += translation;
    world_.QueryAABB(&near, unite(from, shapeBounds(*k.shape, to)));
  }
  // Several casters can find the same fixture; keep the tree's (deterministic) order.
  std::unordered_set<const b2Fixture*> seen;
  for (b2Fixture* f : near.found) {
    if (!seen.insert(f).second) continue;
    if (exclude && f->GetBody() == exclude) continue;
    ColliderState* cs = stateOf(f);
    if (!acceptsState(filter, cs)) continue;
    const b2Transform& xfT = f->GetBody()->GetTransform();
    for (const Caster& k : casters) {
      RaycastHit2D h;
      h.collider = cs->owner;
      // A caster that already overlaps the fixture gives a hit at fraction 0 or none. Another
      // caster may still reach the same fixture by moving.
      if (b2TestOverlap(k.shape, 0, f->GetShape(), 0, k.xf, xfT)) {
        if (!startInside) continue;
        b2DistanceInput din;
        din.proxyA.Set(k.shape, 0);
        din.proxyB.Set(f->GetShape(), 0);
        din.transformA = k.xf;
        din.transformB = xfT;
        din.useRadii = false;
        b2SimplexCache cache;
        // b2Distance reads the cache as a starting guess; a count of 0 makes it start afresh.
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &din);
        h.point = fromB2(dout.pointB);
        h.normal = dir * -1.0f;
        h.fraction = 0;
        h.centroid = fromB2(b2Mul(k.xf, shapeCenter(*k.shape)));
      } else if (moves) {
        b2ShapeCastInput in;
        // The fixture is the still shape A and the caster is B, because translationB moves B.
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(k.shape, 0);
        in.transformA = xfT;
        in.transformB = k.xf;
        in.translationB = translation;
        b2ShapeCastOutput o;
        if (!b2ShapeCast(&o, &in) || !(o.lambda <= 1.0f)) continue;
        h.point = fromB2(o.point);
        h.normal = fromB2(o.normal);
        h.fraction = o.lambda;
        // lambda is the part of the translation travelled: with (10, 0) and 0.3 the centre has
        // moved 3 along x.
        h.centroid = fromB2(b2Mul(k.xf, shapeCenter(*k.shape)) + o.lambda * translation);
      } else {
        continue;
      }
      out.push_back(h);
    }
  }
  finishHits(out, dist, all);
}

void World::touching(const ColliderState& cs, const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
  b2Body* body = cs.body();
  if (!body) return;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (!k->IsTouching()) continue;
    ColliderState* a = stateOf(k->GetFixtureA());
    ColliderState* b = stateOf(k->GetFixtureB());
    // Null for contacts of the body's other colliders. A collider that touches cs with several
    // fixtures is added once for each.
    ColliderState* other = a == &cs ? b : (b == &cs ? a : nullptr);
    if (!other || other == &cs || !acceptsState(filter, other)) continue;
    out.push_back(other->owner);
  }
}

int World::awakeBodyCount() const {
  int n = 0;
  for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) ++n;
  return n;
}

// Counts fixture contacts, sensors included, so one pair of colliders can add more than one.
int World::touchingContactCount() const {
  int n = 0;
  for (const b2Contact* k = world_.GetContactList(); k; k = k->GetNext())
    if (k->IsTouching()) ++n;
  return n;
}

}  // namespace eng::physics_detail
