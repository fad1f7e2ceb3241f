/*
 * Makes Box2D fixtures from a collider's own shapes, placed in the frame of the body that carries
 * them, and works out a dynamic body's mass, centre and inertia from those fixtures. buildFixtures
 * takes its matrix from shapeMatrix and its surface from effectiveMaterial, and records what it
 * used so that syncCollider can later tell whether anything has changed. Fixtures get zero
 * density, so a body has its proper mass only after applyMass has gone over the finished fixtures.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/physics2d.hpp"

// Turning colliders into Box2D shapes, and bodies' mass from those shapes.
namespace eng::physics_detail {

// Sums the circle and polygon fixtures, then moves each piece's inertia to the common centre with
// the parallel axis theorem. Two pieces of area 1 and density 1, centred at x = 0 and x = 2, give
// total 2 and cx 1, and each adds 1 * 1 on top of its own inertia. Edges have no area and add
// nothing.
void World::applyMass(Rigidbody2D& rb) {
  BodyState& bs = rb.state();
  b2Body* b = bs.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  struct Piece {
    MassProps m;
    double density;
  };
  std::vector<Piece> pieces;
  for (Collider2D* c : bs.colliders) {
    // Under a set mass only the areas weigh the pieces against each other, so each counts as
    // density 1. A negative density counts as 0.
    double density = rb.autoMass_ ? std::max(0.0f, c->density()) : 1.0;
    for (b2Fixture* f : c->state().fixtures) {
      const b2Shape* s = f->GetShape();
      if (s->GetType() == b2Shape::e_circle) {
        auto* cs = static_cast<const b2CircleShape*>(s);
        pieces.push_back({circleMass(fromB2(cs->m_p), cs->m_radius), density});
      } else if (s->GetType() == b2Shape::e_polygon) {
        auto* ps = static_cast<const b2PolygonShape*>(s);
        std::vector<Vec2> v;
        for (int i = 0; i < ps->m_count; ++i) v.push_back(fromB2(ps->m_vertices[i]));
        pieces.push_back({polygonMass(v), density});
      }
    }
  }
  double total = 0, cx = 0, cy = 0;
  for (auto& p : pieces) {
    double m = p.density * p.m.area;
    total += m;
    cx += m * p.m.cx;
    cy += m * p.m.cy;
  }
  double inertia = 0;
  if (total > 0) {
    cx /= total;
    cy /= total;
    for (auto& p : pieces) {
      double m = p.density * p.m.area;
      double dx = p.m.cx - cx, dy = p.m.cy - cy;
      inertia += p.density * p.m.inertia + m * (dx * dx + dy * dy);
    }
  } else {
    // With no area or no density there is nothing to average: the centre stays at the body's
    // origin and nothing is divided by zero.
    cx = cy = 0;
  }
  double mass;
  if (rb.autoMass_) {
    mass = total > 0 ? total : 1.0;
  } else {
    mass = std::max(1e-4, static_cast<double>(rb.mass_));
    // Inertia grows in line with mass: pieces that total 4 under a set mass of 2 keep half their
    // inertia.
    if (total > 0) inertia *= mass / total;
  }
  b2MassData md;
  md.mass = static_cast<float>(mass);
  md.center = {static_cast<float>(cx), static_cast<float>(cy)};
  // Box2D moves the inertia to the centre of mass in float and asserts that it stays positive;
  // when that subtraction would lose it, the body gets no rotational inertia (it cannot spin).
  float cc = md.center.x * md.center.x + md.center.y * md.center.y;
  // SetMassData expects the inertia about the body's origin, hence the added mass * cc.
  float originInertia = static_cast<float>(inertia) + md.mass * cc;
  float central = originInertia - md.mass * cc;
  // With mass 1, inertia 1 and a centre 10000 units away, 1e8 + 1 rounds to 1e8 in float, so
  // central is 0 and the body gets no inertia.
  md.I = (std::isfinite(originInertia) && central > 0) ? originInertia : 0.0f;
  b->SetMassData(&md);
}

Affine2 World::shapeMatrix(const Collider2D& c) const {
  // The body's frame has its object's position and rotation but not its scale, so the shapes
  // carry the scale; a collider below the body's object also carries the local transforms
  // between them. Built from local values only, so it does not change as the body moves.
  const GameObject* base = c.state().rigidbody ? &c.state().rigidbody->gameObject() : &c.gameObject();
  Affine2 chain;
  // Each parent is multiplied on the left, so a point goes through the collider's own matrix
  // first. When the collider sits on base itself the loop does not run and only the scale is left.
  for (const GameObject* g = &c.gameObject(); g && g != base; g = g->parent())
    chain = g->transform().localMatrix() * chain;
  return scaleMatrix(base->transform().lossyScale()) * chain;
}

// Appends to cs.fixtures without destroying what is there, so the fixtures of an earlier build
// must be gone before the call.
void World::buildFixtures(Collider2D& c) {
  ColliderState& cs = c.state();
  b2Body* body = cs.body();
  if (!body) return;
  const Affine2 m = shapeMatrix(c);
  const PhysicsMaterial2D& mat = effectiveMaterial(c);
  cs.builtShapeMatrix = m;
  cs.builtOnBodyObject = !cs.rigidbody || &cs.rigidbody->gameObject() == &c.gameObject();
  cs.builtScale = c.transform().lossyScale();
  cs.builtLayer = c.gameObject().layer();
  cs.builtFriction = mat.friction();
  cs.builtBounciness = mat.bounciness();
  cs.builtTrigger = c.isTrigger();

  std::vector<ColliderShape2D> shapes;
  c.collectShapes(shapes);
  // A negative determinant means the matrix flips the plane, as a scale of (-1, 1) does. That
  // turns the winding of the points round, and the reversal below turns it back.
  const bool mirrored = m.a * m.d - m.b * m.c < 0;
  // A Box2D circle cannot become an ellipse, so radii grow by the larger of the two axis scales: a
  // scale of (2, 3) turns radius 0.5 into 1.5.
  const float radiusScale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));

  b2FixtureDef def;
  def.friction = mat.friction();
  def.restitution = mat.bounciness();
  def.restitutionThreshold = owner_.settings().bounceThreshold;
  def.density = 0;  // mass comes from applyMass
  def.isSensor = c.isTrigger();
  // Leads from a fixture back to its collider's state, which therefore must keep its address for
  // as long as the fixture exists.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&cs);

  auto addPolygon = [&](const std::vector<Vec2>& piece, float rounding) {
    // b2PolygonShape cannot be built from a sliver or from too few points, so such a piece is
    // dropped and the collider may end up with no fixture at all.
    if (!isSolidConvex(piece, b2_linearSlop)) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < piece.size(); ++i) v[i] = toB2(piece[i]);
    b2PolygonShape poly;
    poly.Set(v, static_cast<int32>(piece.size()));
    poly.m_radius = b2_polygonRadius + rounding;
    def.shape = &poly;
    // CreateFixture clones the shape, so the local poly may go out of scope afterwards.
    cs.fixtures.push_back(body->CreateFixture(&def));
  };

  for (const ColliderShape2D& s : shapes) {
    const float rounding = std::isfinite(s.radius) ? std::max(0.0f, s.radius) * radiusScale : 0.0f;
    switch (s.kind) {
      case ColliderShape2D::Kind::Circle: {
        Vec2 center = m.apply(s.center);
        float r = s.radius * radiusScale;
        // Written so that NaN, infinite, negative and tiny radii are all skipped; the other shapes
        // of the collider are still built.
        if (!finite(center) || !std::isfinite(r) || r < kMinRadius) break;
        b2CircleShape circle;
        circle.m_p = toB2(center);
        circle.m_radius = r;
        def.shape = &circle;
        cs.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape2D::Kind::Polygon: {
        std::vector<Vec2> pts;
        for (Vec2 p : s.points) pts.push_back(m.apply(p));
        if (mirrored) std::reverse(pts.begin(), pts.end());
        std::vector<Vec2> hull = convexHull(pts, b2_linearSlop);
        if (hull.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
          addPolygon(hull, rounding);
        } else {
          for (auto& piece : splitIntoConvex(hull, b2_maxPolygonVertices)) addPolygon(piece, rounding);
        }
        break;
      }
      case ColliderShape2D::Kind::Segment: {
        if (s.points.size() < 2) break;
        Vec2 a = m.apply(s.points[0]), b = m.apply(s.points[1]);
        if (!finite(a) || !finite(b) || (b - a).length() <= b2_linearSlop) break;
        b2EdgeShape edge;
        edge.SetTwoSided(toB2(a), toB2(b));
        edge.m_radius = b2_polygonRadius + rounding;
        def.shape = &edge;
        cs.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
    }
  }
}

// The collider's own material wins, then that of the body it is built on, then that of
// attachedRigidbody(), then the default. The reference gives no share in ownership, so do not keep
// it.
const PhysicsMaterial2D& World::effectiveMaterial(const Collider2D& c) const {
  if (c.material_) return *c.material_;
  if (Rigidbody2D* rb = c.state().rigidbody; rb && rb->material_) return *rb->material_;
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->material_) return *rb->material_;
  return *owner_.defaultMaterial();
}

// Changes the fixtures in place, since destroying and remaking them would also destroy their
// contacts.
void World::updateMaterial(Collider2D& c) {
  ColliderState& cs = c.state();
  const PhysicsMaterial2D& mat = effectiveMaterial(c);
  cs.builtFriction = mat.friction();
  cs.builtBounciness = mat.bounciness();
  for (b2Fixture* f : cs.fixtures) {
    f->SetFriction(mat.friction());
    f->SetRestitution(mat.bounciness());
  }
  // Contacts keep the mixed values they were made with until told otherwise.
  if (b2Body* body = cs.body())
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (stateOf(k->GetFixtureA()) == &cs || stateOf(k->GetFixtureB()) == &cs) {
        k->ResetFriction();
        k->ResetRestitution();
      }
    }
}

}  // namespace eng::physics_detail
