/*
 * Builds, combines and inverts matrices that act on column vectors, so the right-hand factor of a
 * product applies first: Translation * Rotation * Scale scales, then turns, then moves. Most
 * builders start from the default identity and fill in only the entries they need. Angles come in
 * as degrees.
 */
#pragma once
// Column-major 4x4 matrices for the 3D scene: transforms, the camera and ray casts.
#include <array>
#include <cmath>

#include "platform/engine/Math.h"

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    // Takes the row first although storage runs by column: At(0, 3), the x translation, is m[12].
    float& At(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& b) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c) {
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(rr, k) * b.At(k, c);
                r.At(rr, c) = s;
            }
        }
        return r;
    }
    // Treats p as having w = 1 and ignores the bottom row, so there is no perspective divide; a
    // Perspective matrix needs that step done elsewhere.
    Vec3 TransformPoint(Vec3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    // Leaves the translation column out, as a direction has no position. Scale still applies, so a
    // unit vector may not stay one.
    Vec3 TransformDirection(Vec3 d) const {
        return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
                At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
                At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
    }

    static Mat4 Translation(Vec3 t) {
        Mat4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    // Euler angles in degrees, applied about Z, then X, then Y (yaw last), as cameras expect.
    static Mat4 Rotation(Vec3 deg) {
        const float k = 3.14159265358979f / 180.0f;
        const float cx = std::cos(deg.x * k), sx = std::sin(deg.x * k);
        const float cy = std::cos(deg.y * k), sy = std::sin(deg.y * k);
        const float cz = std::cos(deg.z * k), sz = std::sin(deg.z * k);
        Mat4 rx, ry, rz;
        rx.At(1, 1) = cx;
        rx.At(1, 2) = -sx;
        rx.At(2, 1) = sx;
        rx.At(2, 2) = cx;
        ry.At(0, 0) = cy;
        ry.At(0, 2) = sy;
        ry.At(2, 0) = -sy;
        ry.At(2, 2) = cy;
        rz.At(0, 0) = cz;
        rz.At(0, 1) = -sz;
        rz.At(1, 0) = sz;
        rz.At(1, 1) = cz;
        // The rightmost factor acts first, giving Z, X, Y. With deg = {0, 90, 0} the direction (0,
        // 0, 1) turns into (1, 0, 0).
        return ry * rx * rz;
    }
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
        // Dividing by 360 rather than 180 halves the angle while converting to radians: 90 degrees
        // gives tan(45°) = 1 and f = 1.
        const float f = 1.0f / std::tan(fovYDeg * 3.14159265358979f / 360.0f);
        Mat4 r;
        // The identity's 1 at (3, 3) must go, or w would not be exactly -z.
        r.m.fill(0);
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        // After the divide by w, z = -nearZ lands on -1 and z = -farZ on 1. For 1 and 3 the two
        // entries are -2 and -3, so z = -3 gives 6 - 3 = 3, over w = 3. The planes must differ.
        r.At(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        r.At(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        r.At(3, 2) = -1;
        return r;
    }
    // The inverse of a matrix made only of rotation, uniform or non-uniform scale and translation.
    Mat4 InverseAffine() const {
        // Inverse of the upper 3x3 by cofactors, then the translation.
        const float a = At(0, 0), b = At(0, 1), c = At(0, 2), d = At(1, 0), e = At(1, 1),
                    f = At(1, 2), g = At(2, 0), h = At(2, 1), i = At(2, 2);
        // These cofactors of the first row serve twice, for the determinant and as the first
        // column of the inverse.
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        Mat4 r;
        // A matrix that is nearly singular yields the identity instead of a division by almost
        // zero; a scale of 0.00001 on all axes already falls here.
        if (std::fabs(det) < 1e-12f) return r;
        const float inv = 1.0f / det;
        r.At(0, 0) = A * inv;
        r.At(0, 1) = -(b * i - c * h) * inv;
        r.At(0, 2) = (b * f - c * e) * inv;
        r.At(1, 0) = B * inv;
        r.At(1, 1) = (a * i - c * g) * inv;
        r.At(1, 2) = -(a * f - c * d) * inv;
        r.At(2, 0) = C * inv;
        r.At(2, 1) = -(a * h - b * g) * inv;
        r.At(2, 2) = (a * e - b * d) * inv;
        const Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
        // Undoing p * M + t takes the inverse of M applied to t, negated. Scale 2 with x
        // translation 6 inverts to 0.5 and -3, so 8 maps back to 1.
        const Vec3 it = r.TransformDirection(t);
        r.At(0, 3) = -it.x;
        r.At(1, 3) = -it.y;
        r.At(2, 3) = -it.z;
        return r;
    }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(Vec3 a) {
    const float l = Length(a);
    // A zero vector comes back unchanged, avoiding a division by zero.
    return l > 0 ? a * (1.0f / l) : a;
}
