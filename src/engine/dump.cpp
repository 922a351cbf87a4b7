/*
 * Writes a snapshot of a world as one JSON object: frame and scene facts, preferences, the
 * journal's records, then the objects in the world's own order. All sections share one writer, and
 * live components and the caller's callback write into whichever object is open at their turn.
 * Each must therefore close what it opens, or everything after it is malformed.
 */
#include "engine/dump.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace zen {

std::string DumpWorld(World& world, const std::function<void(JsonWriter&)>& extraKeys) {
    // Taken once, so that the log, diagnostics, sounds, animations and delayed arrays all come
    // from the same journal.
    Journal j = world.TakeJournal();
    JsonWriter out;
    out.BeginObject();
    out.Key("frame").Int(static_cast<int64_t>(world.FrameCount()));
    out.Key("time").Number(world.Time());
    out.Key("scene").String(world.ActiveSceneName());
    out.Key("buildIndex").Int(world.ActiveSceneBuildIndex());
    out.Key("screen").BeginArray().Int(world.ScreenWidth()).Int(world.ScreenHeight()).EndArray();

    out.Key("prefs").BeginObject();
    for (auto& [k, v] : world.Prefs().All()) out.Key(k).Int(v);
    out.EndObject();

    out.Key("log").BeginArray();
    for (auto& l : j.log) out.String(l);
    out.EndArray();
    if (!j.diagnostics.empty()) {  // only when there are any: a whole scene's dump has none
        out.Key("diagnostics").BeginArray();
        for (auto& l : j.diagnostics) out.String(l);
        out.EndArray();
    }
    out.Key("sounds").BeginArray();
    for (auto& s : j.sounds) out.BeginObject().Key("source").String(s.source).Key("event").String(s.event).EndObject();
    out.EndArray();
    out.Key("animations").BeginArray();
    for (auto& a : j.animations) out.BeginObject().Key("object").String(a.object).Key("state").String(a.state).EndObject();
    out.EndArray();
    out.Key("delayed").BeginArray();
    for (auto& d : j.delayed) out.BeginObject().Key("method").String(d.method).Key("in").Number(d.in).EndObject();
    out.EndArray();

    out.Key("objects").BeginArray();
    for (auto& o : world.Objects()) {
        out.BeginObject();
        out.Key("name").String(o->name);
        out.Key("tag").String(o->tag);
        out.Key("active").Bool(o->ActiveSelf());
        out.Key("visible").Bool(o->ActiveInHierarchy());
        out.Key("parent");
        if (auto p = o->Parent()) out.String(p->name);
        else out.Null();
        Vec3 p = o->WorldPosition();
        out.Key("pos").Xyz(p.x, p.y, p.z);
        out.Key("scale").Xyz(o->localScale.x, o->localScale.y, o->localScale.z);
        // Written only when true, so a reader must take a missing key as false.
        if (o->KeptAcrossLoads()) out.Key("kept").Bool(true);
        // Components add their keys before EndObject, so they land beside the object's own.
        for (auto& c : o->Components())
            if (c->Alive()) c->DumpInto(out);
        out.EndObject();
    }
    out.EndArray();

    // Calling an empty std::function would throw; this test lets a caller pass none.
    if (extraKeys) extraKeys(out);
    out.EndObject();
    return out.str();
}

}  // namespace zen
