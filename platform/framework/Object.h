#pragma once
// The framework's root object and its run-time class information: a class
// record per class (name, size, base), so that code can ask what an object is
// (IsKindOf) and whether one class derives from another; classes declared
// DYNCREATE can also be made from their class record (CreateObject).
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

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned int m_wSchema; // 0xFFFF: not serialisable
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)(); // classes made by name (DYNCREATE); else null

    // True when this class is the given one or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // A new object of the class (the caller owns it), or null when the
    // class cannot be made by name.
    CObject* CreateObject() const;
};

class CObject
{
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

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##class_name;                                                                      \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), 0xFFFF,    \
                                                         RUNTIME_CLASS(base_class_name), nullptr};                     \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                                           \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

// A class that the framework makes by its class record (views in a
// splitter's panes): it needs a default constructor.
#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), 0xFFFF,    \
                                                         RUNTIME_CLASS(base_class_name), &class_name::CreateObject};   \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                                           \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }
