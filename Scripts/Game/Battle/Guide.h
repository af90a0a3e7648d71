#pragma once
#include "Platform/Core/Component.h"

// The first classic battle's self-running demonstration: two fruits drop with a hint each.
class Guide : public Platform::Component {};
