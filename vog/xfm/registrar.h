// Registration of transformation classes with the class registry.
//
// Each class registers once, from the registrar below: it builds a prototype
// as an automatic object (exactly as the creator builds a new one, so the
// prototype never enters the live-instance table), registers the class's
// ClassName and ClassDescr with the creator, and destroys the prototype. A
// registrar run a second time does nothing.
//
// Order: the catalogue's classes register first, in the order of
// catalogue.def (VogRegisterTransformCatalogue, run during static
// initialisation); a tool registers its own classes after them by calling
// VogRegisterTransformCatalogue first and then its own registrars, so the
// order holds whichever static initialiser runs first.
//
// A class T registers through VogTransformRegistrar<T>::Run(); T's default
// constructor builds the object as the registry's creator does (the registry
// name as instance name, the class description as instance description,
// the own fields at their defaults).
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/xfm/transform.h"

// A class description as ClassDescr answers it: a text written in one
// enclosing pair of parentheses loses that pair.
inline VString VogClassDescrText(const char* text) { return VString(text).StripDelims('(', ')'); }

template <class T>
class VogTransformRegistrar {
 public:
  // The class's creator, kept in the registry.
  static VogTransform* Create() { return new T(); }

  static void Run() {
    if (counter++ != 0) return;
    T prototype;
    VString err;
    // A full registry is reported by Register itself; a repeated name stays
    // silent.
    VogTransform::Register(prototype, Create, err);
  }

  // How often Run was called.
  static int32_t Count() { return counter; }

 private:
  static inline int32_t counter = 0;
};

// Registers the catalogue's classes in the order of catalogue.def.
void VogRegisterTransformCatalogue();
