// The catalogue's registration, run during static initialisation before
// main.
#include "vog/xfm/catalogue/catalogue.h"
#include "vog/xfm/registrar.h"

void VogRegisterTransformCatalogue() {
#define VOG_XFM_CLASS(cls) VogTransformRegistrar<cls>::Run();
#include "vog/xfm/catalogue.def"
#undef VOG_XFM_CLASS
}

[[maybe_unused]] static const bool catalogue_registered = [] {
  VogRegisterTransformCatalogue();
  return true;
}();
