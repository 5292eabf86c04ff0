/*
 * Turns queue items into GL calls, leaving out many that would only repeat what GL already holds.
 * SetEnvironment gathers lights, fog, ambient and time, and BeginCamera takes the matrices; each
 * raises a stamp. Draw picks a program for each pass and compares the stamps stored in it with the
 * current ones, so values shared by many draws are sent to a program once per change. SetShadow
 * raises the environment stamp too, as the shadow matrix travels with that group. Blit goes
 * through the same Draw path. Attach comes first, because it marks the remembered render state and
 * program as unknown.
 */
#include "platform/graphics/graphics_device.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <unordered_set>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/gpu_program.h"
#include "platform/graphics/light.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_settings.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
// There is no default label, so a compiler that checks enum switches can point out an enumerator
// added without a case here.
GLenum FactorOf(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumerators, which then blends as One.
    return GL_ONE;
}

GLenum CompareOf(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    // A value outside the enumerators falls back to the less-or-equal test.
    return GL_LEQUAL;
}

// The lights a camera's draws may get: more than a shader takes, as each object gets only
// those whose culling mask holds its layer.
constexpr int kLightCandidates = 8;
// UploadLights sends arrays of this many lights however few are chosen, so a shader's light arrays
// are fed at this length.
constexpr int kLightsPerDraw = 4;

// What SetEnvironment gathers for programs to pick up later. The light arrays hold four floats per
// candidate, so candidate 2 occupies floats 8 to 11; only the first lightCount candidates are
// valid, and older values may remain behind them.
struct Environment {
    uint32_t stamp = 1;
    float ambient[4] = {};
    float fogColor[4] = {};
    float fogParams[4] = {};
    float lightPos[kLightCandidates * 4] = {};
    float lightColor[kLightCandidates * 4] = {};
    int lightMask[kLightCandidates] = {};
    int lightCount = 0;
    float time[4] = {};

    /// The candidates that reach `layer`, as bits, the first four of them.
    uint32_t LightsReaching(int layer) const {
        // Bit i stands for candidate i. With six candidates of which only number 1 misses the
        // layer, candidates 0, 2, 3 and 4 are taken and the result is 1 + 4 + 8 + 16 = 29;
        // candidate 5 is not looked at, since four are found. The earlier candidates win, so the
        // order in which SetEnvironment adds them is their priority.
        uint32_t chosen = 0;
        int taken = 0;
        for (int i = 0; i < lightCount && taken < kLightsPerDraw; ++i) {
            // The comma keeps both updates under the one condition. The shift needs a layer from 0
            // to 31, one bit of the mask for each layer.
            if (lightMask[i] & (1 << layer)) chosen |= 1u << i, ++taken;
        }
        return chosen;
    }
};
// Its stamp starts at 1 while a program's starts at 0, so a new program differs at its first draw
// and receives everything.
Environment environment;
// Counted apart from the environment stamp, so that a change of camera, as in Blit, does not send
// fog and lights again.
uint32_t cameraStamp = 1;
// Names already logged as missing. An item is drawn again frame after frame, and without this set
// each draw would repeat the error.
std::unordered_set<std::string> reportedMissing;

/// The value a uniform gets: the renderer's overrides, the material, the globals, the
/// shader's default, in that order.
const ShaderValue* Resolve(int id, const PropertySheet* block, const Material* material,
                           const Shader& shader) {
    // The pointer returned leads into the sheet or shader that holds the value, so it must be used
    // before that owner changes; Draw passes it straight to Upload.
    if (block) {
        if (const ShaderValue* v = block->Find(id)) return v;
    }
    if (material) {
        if (const ShaderValue* v = material->sheet().Find(id)) return v;
    }
    if (const ShaderValue* v = Shader::Globals().Find(id)) return v;
    if (const ShaderPropertyInfo* p = shader.FindProperty(id)) return &p->defaultValue;
    return nullptr;
}

// Writes to whichever program is in use, so Draw must select the program first. The type declared
// in the shader decides the call, and a stored value of another kind is converted where a branch
// exists for it; a null value means that nothing set the property.
void Upload(const GpuProgram::Uniform& u, const ShaderValue* v) {
    switch (u.glType) {
        case GL_FLOAT: {
            float f = 0;
            if (v) {
                if (auto* x = std::get_if<float>(v))
                    f = *x;
                else if (auto* vec = std::get_if<Vector4>(v))
                    f = vec->x;
            }
            glUniform1f(u.location, f);
            break;
        }
        case GL_INT: {
            // Integer uniforms are fed from stored floats and cut towards zero, so 2.9 arrives as
            // 2. Any other kind of value, or none, gives 0.
            float f = v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
            glUniform1i(u.location, static_cast<int>(f));
            break;
        }
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            Vector4 x;
            if (v) {
                // A single float is spread over all the components, so 0.5 fills a vec3 with 0.5,
                // 0.5, 0.5. The white fallback further down belongs to the outer test: it applies
                // only when there is no value at all, not when the value is of another kind.
                if (auto* vec = std::get_if<Vector4>(v))
                    x = *vec;
                else if (auto* c = std::get_if<Color>(v))
                    x = {c->r, c->g, c->b, c->a};
                else if (auto* f = std::get_if<float>(v))
                    x = {*f, *f, *f, *f};
            } else if (u.glType == GL_FLOAT_VEC4) {
                x = {1, 1, 1, 1};  // an unset colour reads as white
            }
            if (u.glType == GL_FLOAT_VEC2)
                glUniform2f(u.location, x.x, x.y);
            else if (u.glType == GL_FLOAT_VEC3)
                glUniform3f(u.location, x.x, x.y, x.z);
            else
                glUniform4f(u.location, x.x, x.y, x.z, x.w);
            break;
        }
        case GL_FLOAT_MAT4: {
            Matrix4x4 m;
            if (v) {
                if (auto* x = std::get_if<Matrix4x4>(v)) m = *x;
            }
            glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
            break;
        }
        case GL_SAMPLER_2D: {
            Texture* t = nullptr;
            if (v) {
                if (auto* x = std::get_if<Ref<Texture>>(v)) t = x->Get();
            }
            // A missing texture samples as white, which leaves a colour multiplied by it
            // unchanged.
            if (!t) t = &Texture2D::whiteTexture();
            // The unit must be made active before the bind, because glBindTexture acts on the
            // active unit.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, t->NativeHandle());
            break;
        }
        default:
            break;
    }
}
}  // namespace

GraphicsDevice& GraphicsDevice::Instance() {
    static GraphicsDevice device;
    return device;
}

// Call with the new context already current, since it queries GL at once. Raising the generation
// lets holders of GPU names notice that theirs belong to an earlier context.
void GraphicsDevice::Attach() {
    context_ = true;
    ++generation_;
    auto text = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString may return null on an error, and building a std::string from null is
        // undefined, so null becomes an empty string.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    version_ = text(GL_VERSION);
    renderer_ = text(GL_RENDERER);
    vendor_ = text(GL_VENDOR);
    glFrontFace(GL_CW);  // left-handed meshes wind clockwise seen from the front
    // A new context starts with GL's own defaults, so what was remembered of the old one no longer
    // applies. Marking the state unknown makes the next ApplyState send blend, cull and depth
    // settings whatever they are, and program 0 makes the next Draw call glUseProgram.
    stateKnown_ = false;
    program_ = 0;
    target_ = nullptr;
}

void GraphicsDevice::Detach() {
    context_ = false;
    stateKnown_ = false;
    program_ = 0;
}

void GraphicsDevice::Finish() {
    glFinish();
}

void GraphicsDevice::SetShadow(uint32_t texture, const Matrix4x4& worldToShadow, float strength, float bias) {
    shadowTexture_ = texture;
    shadowMatrix_ = worldToShadow;
    shadowStrength_ = strength;
    shadowBias_ = bias;
    // Draw sends the shadow matrix only together with a fresh environment, so without this step
    // programs would keep the previous matrix. The texture, strength and bias are set at each draw
    // and do not depend on it.
    ++environment.stamp;
}

// Binds the framebuffer for reading and drawing alike. The viewport is separate state and stays as
// it was, and the target is kept as a plain pointer, so it must outlive its use here.
void GraphicsDevice::SetRenderTarget(RenderTexture* target) {
    target_ = target;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GraphicsDevice::SetViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

void GraphicsDevice::SetScissor(const Rect* rect) {
    // A null or empty rectangle means unclipped. scissor_ mirrors the GL switch, so the enable and
    // disable calls are made only on a change, while the rectangle itself is sent each time, its
    // fractions cut off.
    if (rect && rect->width > 0 && rect->height > 0) {
        if (!scissor_) glEnable(GL_SCISSOR_TEST);
        scissor_ = true;
        glScissor(static_cast<GLint>(rect->x), static_cast<GLint>(rect->y), static_cast<GLsizei>(rect->width),
                  static_cast<GLsizei>(rect->height));
    } else if (scissor_) {
        glDisable(GL_SCISSOR_TEST);
        scissor_ = false;
    }
}

void GraphicsDevice::Clear(bool color, bool depth, Color background) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(background.r, background.g, background.b, background.a);
        // The colour mask also governs glClear, so a channel masked off would keep its old
        // contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // Depth is cleared only while depth writes are on. The remembered state has to follow:
        // after a draw without depth writes, the next such draw would otherwise compare equal and
        // leave writing enabled.
        glDepthMask(GL_TRUE);
        state_.zwrite = true;
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GraphicsDevice::SetInvertCulling(bool invert) {
    if (invert == invertCulling_) return;
    invertCulling_ = invert;
    stateKnown_ = false;  // the cull face must be set again
}

// Sends only the parts that differ from the remembered state, or all that apply when that state is
// unknown.
void GraphicsDevice::ApplyState(const RenderState& wanted) {
    RenderState s = wanted;
    // Culling is flipped before the comparison, so state_ records the face that GL really culls.
    // Off has no opposite and stays as it is.
    if (invertCulling_ && s.cull != CullMode::Off) s.cull = s.cull == CullMode::Back ? CullMode::Front : CullMode::Back;
    if (stateKnown_ && s == state_) return;
    if (!stateKnown_ || s.blend != state_.blend) s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (s.blend && (!stateKnown_ || s.src != state_.src || s.dst != state_.dst)) {
        glBlendFunc(FactorOf(s.src), FactorOf(s.dst));
    }
    if (!stateKnown_ || s.cull != state_.cull) {
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (!stateKnown_ || s.zwrite != state_.zwrite) glDepthMask(s.zwrite ? GL_TRUE : GL_FALSE);
    if (!stateKnown_ || s.ztest != state_.ztest) {
        // The test stays enabled even for Always, because GL writes no depth while the depth test
        // is off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareOf(s.ztest));
    }
    state_ = s;
    stateKnown_ = true;
}

// Raises the stamp and refills the environment without touching GL; each program takes the values
// at its next draw. The camera position serves only to choose the nearby lights.
void GraphicsDevice::SetEnvironment(const Vector3& cameraPosition) {
    Environment& e = environment;
    ++e.stamp;
    Color ambient = RenderSettings::EffectiveAmbient();
    e.ambient[0] = ambient.r, e.ambient[1] = ambient.g, e.ambient[2] = ambient.b, e.ambient[3] = 1;
    Color fog = RenderSettings::fogColor;
    e.fogColor[0] = fog.r, e.fogColor[1] = fog.g, e.fogColor[2] = fog.b, e.fogColor[3] = fog.a;
    e.fogParams[0] = RenderSettings::fog ? 1.0f : 0.0f;
    e.fogParams[1] = RenderSettings::fogStartDistance;
    e.fogParams[2] = RenderSettings::fogEndDistance;
    e.fogParams[3] = RenderSettings::fogDensity;
    float t = Time::time();
    // The four components are time at different rates: at 10 seconds they hold 0.5, 10, 20 and 30.
    e.time[0] = t / 20, e.time[1] = t, e.time[2] = t * 2, e.time[3] = t * 3;

    // Directional lights first, then the point lights near the camera.
    e.lightCount = 0;
    // Appends one candidate and silently drops it once eight are held. The fourth position
    // component tells the kinds apart: 0 marks a direction towards the light, 1 a point in the
    // world. The colour is already multiplied by the intensity, and its fourth component carries
    // the range.
    auto add = [&](const Light& l) {
        if (e.lightCount >= kLightCandidates) return;
        e.lightMask[e.lightCount] = l.cullingMask;
        float* p = &e.lightPos[e.lightCount * 4];
        float* c = &e.lightColor[e.lightCount * 4];
        if (l.type == LightType::Directional) {
            // Negated because the transform's forward is the way the light shines, while the
            // stored vector points back to where it comes from.
            Vector3 towards = -l.transform().forward();
            p[0] = towards.x, p[1] = towards.y, p[2] = towards.z, p[3] = 0;
        } else {
            Vector3 at = l.transform().position();
            p[0] = at.x, p[1] = at.y, p[2] = at.z, p[3] = 1;
        }
        c[0] = l.color.r * l.intensity, c[1] = l.color.g * l.intensity, c[2] = l.color.b * l.intensity,
        c[3] = l.range;
        ++e.lightCount;
    };
    for (Light* l : Light::All()) {
        if (l->type == LightType::Directional) add(*l);
    }
    // A second walk over the same list, so that directional lights hold the earlier places
    // whatever the list's order. Other lights are kept within twenty times their range of the
    // camera, so a range of 10 reaches to just under 200 units; they follow in list order, not by
    // distance.
    for (Light* l : Light::All()) {
        if (l->type != LightType::Directional &&
            Vector3::Distance(l->transform().position(), cameraPosition) < l->range * 20) {
            add(*l);
        }
    }
}

// Packs the chosen candidates to the front of zero-filled arrays, as a shader counts its lights
// from 0. With bits 0 and 2 set, candidates 0 and 2 land in places 0 and 1 and the count is 2. The
// program must be in use, and its lightCount location must exist, which Draw checks first.
void GraphicsDevice::UploadLights(const GpuProgram& program, uint32_t lights) {
    float pos[kLightsPerDraw * 4] = {};
    float color[kLightsPerDraw * 4] = {};
    int count = 0;
    for (int i = 0; i < environment.lightCount && count < kLightsPerDraw; ++i) {
        if (!(lights & (1u << i))) continue;
        std::copy_n(&environment.lightPos[i * 4], 4, &pos[count * 4]);
        std::copy_n(&environment.lightColor[i * 4], 4, &color[count * 4]);
        ++count;
    }
    if (program.lightPos >= 0) glUniform4fv(program.lightPos, kLightsPerDraw, pos);
    if (program.lightColor >= 0) glUniform4fv(program.lightColor, kLightsPerDraw, color);
    glUniform1i(program.lightCount, count);
}

void GraphicsDevice::BeginCamera(const FrameConstants& constants) {
    constants_ = constants;
    // Programs hold the matrices as their own uniforms, so the new stamp is what makes each one
    // take them again at its next draw.
    ++cameraStamp;
}

// Draws the passes asked for and returns how many were issued, which is 0 without a mesh or when
// the mesh does not bind. A missing or broken shader is replaced by the error shader, so the
// object still shows.
int GraphicsDevice::Draw(const RenderQueueItem& item) {
    if (!item.mesh) return 0;
    Material* material = item.material;
    Shader* shader = material ? material->shader() : nullptr;
    if (!shader || shader->broken()) {
        const std::string& wanted =
            shader ? shader->name() : (material ? material->shaderName() : std::string());
        // insert reports whether the name is new, so each missing name is logged once. A broken
        // shader is replaced without a message here.
        if (!shader && reportedMissing.insert(wanted).second) {
            Log::Error("shader \"{}\" not found; drawing \"{}\" in the signal colour", wanted,
                       material ? material->name() : std::string("no material"));
        }
        shader = &Shader::ErrorShader();
        // With no material, the keyword mask is 0 and the renderer's overrides are ignored too, as
        // they were meant for another shader.
        material = nullptr;
    }
    if (!item.mesh->Bind()) return 0;
    uint64_t mask = material ? material->KeywordMask() : 0;
    // Pass 2 gives the range from 2 up to but not including 3, and -1 gives all passes from 0. The
    // loop also stops at the shader's pass count, so a number past the end draws nothing.
    int first = item.pass >= 0 ? item.pass : 0;
    int last = item.pass >= 0 ? item.pass + 1 : shader->passCount();
    int issued = 0;
    for (int passIndex = first; passIndex < last && passIndex < shader->passCount(); ++passIndex) {
        Shader* drawWith = shader;
        GpuProgram* program = shader->Program(passIndex, mask);
        const Material* values = material;
        int usePass = passIndex;
        // A pass without a program is drawn with the first pass of the error shader, for this pass
        // only; the next one tries the real shader again. If even that has no program, drawing
        // stops and the passes issued so far are returned.
        if (!program) {
            drawWith = &Shader::ErrorShader();
            program = drawWith->Program(0, 0);
            values = nullptr;
            usePass = 0;
            if (!program) return issued;
        }
        ApplyState(drawWith->pass(usePass).state);
        // Must come before the uniforms below, since glUniform calls write to the program in use.
        if (program_ != program->handle) {
            glUseProgram(program->handle);
            program_ = program->handle;
        }
        if (program->cameraStamp != cameraStamp) {
            program->cameraStamp = cameraStamp;
            // A location of -1 means that the program has no such uniform, and the call is
            // skipped.
            if (program->matrixV >= 0) glUniformMatrix4fv(program->matrixV, 1, GL_FALSE, constants_.view.m);
            if (program->matrixP >= 0)
                glUniformMatrix4fv(program->matrixP, 1, GL_FALSE, constants_.projection.m);
            if (program->matrixVP >= 0)
                glUniformMatrix4fv(program->matrixVP, 1, GL_FALSE, constants_.viewProjection.m);
            if (program->cameraPos >= 0) {
                glUniform3f(program->cameraPos, constants_.cameraPosition.x, constants_.cameraPosition.y,
                            constants_.cameraPosition.z);
            }
        }
        // Kept in a variable because the stamp is overwritten just below, while the light check
        // further down still needs the answer.
        const bool freshEnvironment = program->environmentStamp != environment.stamp;
        if (freshEnvironment) {
            program->environmentStamp = environment.stamp;
            if (program->ambient >= 0) glUniform4fv(program->ambient, 1, environment.ambient);
            if (program->fogColor >= 0) glUniform4fv(program->fogColor, 1, environment.fogColor);
            if (program->fogParams >= 0) glUniform4fv(program->fogParams, 1, environment.fogParams);
            if (program->time >= 0) glUniform4fv(program->time, 1, environment.time);
            if (program->shadowMatrix >= 0)
                glUniformMatrix4fv(program->shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
        }
        if (program->lightCount >= 0) {
            const uint32_t lights = environment.LightsReaching(item.layer);
            // The same bits can mean other lights after SetEnvironment has refilled the
            // candidates, so equal sets are skipped only while the environment is unchanged.
            if (freshEnvironment || program->lightSet != lights) {
                program->lightSet = lights;
                UploadLights(*program, lights);
            }
        }
        if (program->shadowMap >= 0) {
            // Bound at each draw: creating textures elsewhere may have used the unit.
            glActiveTexture(GL_TEXTURE0 + GpuProgram::kShadowUnit);
            glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        }
        if (program->shadowParams >= 0) {
            // Set at each draw because receiving shadows belongs to the item, and two items in a
            // row may share one program.
            bool shadowed = shadowTexture_ != 0 && item.receiveShadows;
            glUniform4f(program->shadowParams, shadowed ? 1.0f : 0.0f, shadowStrength_, shadowBias_, 0);
        }
        if (program->objectToWorld >= 0)
            glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, item.matrix.m);
        if (program->worldToObject >= 0) {
            // The inverse is worked out only for programs that read it, which spares the others
            // the cost on each draw.
            Matrix4x4 inverse = item.matrix.Inverse();
            glUniformMatrix4fv(program->worldToObject, 1, GL_FALSE, inverse.m);
        }
        for (const auto& u : program->uniforms) {
            Upload(u, Resolve(u.id, values ? item.properties : nullptr, values, *drawWith));
        }
        // Set before each submission, so an item without a clip rectangle also switches off the
        // one left by the item before it.
        SetScissor(&item.clip);
        item.mesh->DrawSubmesh(item.submesh);
        ++issued;
        ++drawCalls;
    }
    return issued;
}

// Copies colour only, at the same size, and leaves the current target bound again. The caller
// hands the copy back to the temporary pool.
Ref<RenderTexture> GraphicsDevice::Grab() {
    int w = target_ ? target_->width() : screenWidth;
    int h = target_ ? target_->height() : screenHeight;
    Ref<RenderTexture> copy =
        RenderTexture::GetTemporary(w, h, 0, target_ ? target_->format() : RenderTextureFormat::ARGB32);
    // Both framebuffers exist before binding: making one binds it.
    GLuint from = target_ ? target_->Framebuffer() : 0;
    GLuint to = copy->Framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The scissor test also limits glBlitFramebuffer, so a rectangle left by the last draw would
    // cut the copy.
    SetScissor(nullptr);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding to GL_FRAMEBUFFER sets the read and draw sides together and so ends the split made
    // above.
    SetRenderTarget(target_);
    return copy;
}

void GraphicsDevice::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    RenderTexture* previous = target_;
    // No source: what the current target shows, grabbed first (also as "_GrabTexture").
    Ref<RenderTexture> grabbed;
    if (!source) {
        // Grab reads the current target, so this must happen before the destination is bound.
        grabbed = Grab();
        source = grabbed.Get();
    }
    SetRenderTarget(destination);
    int w = destination ? destination->width() : screenWidth;
    int h = destination ? destination->height() : screenHeight;
    SetViewport(0, 0, w, h);
    static Ref<Material> copy;
    if (!copy) copy = Make<Material>(Shader::Find("Hidden/Mavo/Blit"));
    Material* use = material ? material : copy.Get();
    PropertySheet sheet;
    // Resolve looks at these overrides before the material, so the source replaces any "_MainTex"
    // the material has.
    sheet.Set(PropertyToID("_MainTex"), Ref<Texture>(source));
    if (grabbed) sheet.Set(PropertyToID("_GrabTexture"), Ref<Texture>(source));
    const float sw = static_cast<float>(source->width()), sh = static_cast<float>(source->height());
    // Holds the size of one texel and then the size in texels: a 256 by 128 source gives 1/256,
    // 1/128, 256 and 128.
    sheet.Set(PropertyToID("_MainTex_TexelSize"), Vector4(1.0f / sw, 1.0f / sh, sw, sh));
    RenderQueueItem item;
    item.mesh = &Mesh::Quad();
    item.material = use;
    item.properties = &sheet;
    item.pass = pass;
    // Blit can run in the middle of a camera's drawing, so the camera's constants are put back
    // afterwards. Both BeginCamera calls raise the stamp, and programs used on either side receive
    // the right matrices.
    FrameConstants saved = constants_;
    BeginCamera(FrameConstants{});
    Draw(item);
    BeginCamera(saved);
    SetRenderTarget(previous);
    if (grabbed) RenderTexture::ReleaseTemporary(grabbed.Get());
}

// Reads from the framebuffer bound at the moment, with x and y counted from its bottom left
// corner.
std::vector<uint8_t> GraphicsDevice::ReadPixels(int x, int y, int width, int height) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (target_ && target_->isHdr()) {
        std::vector<float> f(bottomUp.size());
        glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, f.data());
        for (size_t i = 0; i < f.size(); ++i) {
            // HDR values are limited to 0 to 1 before scaling, so 0.5 becomes 127.5 and rounds to
            // 128, while 3.0 becomes 255.
            bottomUp[i] = static_cast<uint8_t>(std::lround(std::clamp(f[i], 0.0f, 1.0f) * 255.0f));
        }
    } else {
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int r = 0; r < height; ++r) {
        // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3,
        // output row 0 comes from row 2.
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - r) * row], row,
                    &topDown[static_cast<size_t>(r) * row]);
    }
    return topDown;
}

bool GraphicsDevice::WritePng(const std::filesystem::path& path, int width, int height,
                              const std::vector<uint8_t>& rgba) {
    // Refuses a buffer shorter than the stated size, as the encoder would read past its end; a
    // longer one is accepted and its tail ignored.
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::vector<uint8_t> png;
    // The encoder takes a plain function pointer, so this lambda captures nothing and receives the
    // vector through the context argument. The whole file is built in memory before the path is
    // touched.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The encoder's defaults try every row filter and search its matches deeply: three to
    // four times the time of one fixed filter and the shortest search, for files a few
    // percent smaller. Screenshots are taken mid-frame, so speed wins.
    stbi_write_png_compression_level = 5;
    // Both settings are globals of the library, so they also apply to other PNG files written
    // through it later.
    stbi_write_force_png_filter = 1;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return false;
    return files::Replace(path, png);
}

}  // namespace mavo
