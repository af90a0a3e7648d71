/*
 * Sends each Java call through Record, which appends it to one list and makes up the handle to
 * return. The made-up class names tell where a handle came from, so a test can follow it from call
 * to call.
 */
#include "Platform/Android/RecordingJavaBridge.h"

namespace Platform {

// An empty resultClass leaves the result null and uses no id. Otherwise ids count up from 1, so
// two lookups of the same class give handles 1 and 2, which compare unequal.
JavaObject RecordingJavaBridge::Record(std::string kind, JavaObject target, std::string name, JavaArgs args,
                                       std::string resultClass) {
  JavaObject result;
  if (!resultClass.empty()) result = JavaObject{nextId_++, std::move(resultClass)};
  calls_.push_back(Call{std::move(kind), std::move(target), std::move(name), std::move(args), result});
  return result;
}

JavaObject RecordingJavaBridge::FindClass(const std::string& name) { return Record("FindClass", {}, name, {}, name); }

JavaObject RecordingJavaBridge::NewObject(const JavaObject& javaClass, const JavaArgs& args) {
  return Record("NewObject", javaClass, "<init>", args, javaClass.className);
}

JavaObject RecordingJavaBridge::GetStaticObjectField(const JavaObject& javaClass, const std::string& field) {
  // Field "b" of class "A" gives a handle with class name "A.b".
  return Record("GetStaticObjectField", javaClass, field, {}, javaClass.className + "." + field);
}

JavaObject RecordingJavaBridge::CallObjectMethod(const JavaObject& object, const std::string& method,
                                                 const JavaArgs& args) {
  // Named by the method alone, as in "get()", without the target's class.
  return Record("CallObjectMethod", object, method, args, method + "()");
}

JavaObject RecordingJavaBridge::CallStaticObjectMethod(const JavaObject& javaClass, const std::string& method,
                                                       const JavaArgs& args) {
  return Record("CallStaticObjectMethod", javaClass, method, args, javaClass.className + "." + method + "()");
}

void RecordingJavaBridge::CallVoidMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
  Record("CallVoidMethod", object, method, args, "");
}

}  // namespace Platform
