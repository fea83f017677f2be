#pragma once
// The framework's root object and its run-time class information: a class
// record per class (name, size, base), so that code can ask what an object is
// (IsKindOf) and whether one class derives from another. Type queries only:
// nothing is created by name.
//
//   class CWzdBitmap : public CBitmap {
//       DECLARE_DYNAMIC(CWzdBitmap)
//       ...
//   };
//   IMPLEMENT_DYNAMIC(CWzdBitmap, CBitmap)      // in the source
//
//   if (object->IsKindOf(RUNTIME_CLASS(CBitmap))) ...

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned int m_wSchema;           // 0xFFFF: not serialisable
    const CRuntimeClass* m_pBaseClass;

    // True when this class is the given one or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Stores or loads the object; the root stores nothing.
    virtual void Serialize(CArchive& archive);

    bool IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                              \
public:                                                          \
    static const CRuntimeClass class##class_name;                \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                     \
    const CRuntimeClass class_name::class##class_name = {                                  \
        #class_name, static_cast<int>(sizeof(class_name)), 0xFFFF, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
