#pragma once
#include "Scripts/Framework/Pool/PoolTemplateSource.h"

// The pool's usual source of new instances: bundle templates through ABMgr, built-in ones
// through the built-in resources, each made with Platform::Instantiate.
PoolTemplateSource BundleTemplateSource();
