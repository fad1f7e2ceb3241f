#pragma once
// The engine's 2D physics: include this for everything a game object needs.
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/material.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
