// The transform's stages, included by FftTransform.cpp once for each instruction set it builds them
// for (in a namespace of that name). With KX_FFT_WIDE the combine steps take two line groups at a
// time, g and g + 1 side by side in one 256-bit value (Cx2), and the single groups left over the
// 128-bit way; both forms do the same operations in the same order, so they give the same bits.

// One radix-R transform of the R products of a line group (R = 2, 4, 5), on V = Cx or Cx2.
template <class V>
inline void Radix2(const V* t, V* z) {
    z[0] = t[0] + t[1];
    z[1] = t[0] - t[1];
}

template <class V>
inline void Radix4(const V* t, V* z) {
    const V a = t[0] + t[2];
    const V b = t[0] - t[2];
    const V c = t[1] + t[3];
    const V d = TimesMinusI(t[1] - t[3]);
    z[0] = a + c;
    z[1] = b + d;
    z[2] = a - c;
    z[3] = b - d;
}

template <class V>
inline void Radix5(const V* t, V* z) {
    constexpr double kC1 = 0.30901699437494745;  // cos(2 pi / 5)
    constexpr double kC2 = -0.8090169943749475;  // cos(4 pi / 5)
    constexpr double kS1 = 0.9510565162951535;   // sin(2 pi / 5)
    constexpr double kS2 = 0.5877852522924731;   // sin(4 pi / 5)
    const V a1 = t[1] + t[4];
    const V b1 = t[1] - t[4];
    const V a2 = t[2] + t[3];
    const V b2 = t[2] - t[3];
    const V p1 = t[0] + Scale(kC1, a1) + Scale(kC2, a2);
    const V p2 = t[0] + Scale(kC2, a1) + Scale(kC1, a2);
    // -i q for q = s1 b1 + s2 b2 (lines 1 and 4) and q = s2 b1 - s1 b2 (lines 2 and 3), as
    // (im, -re) of the swapped b1 and b2.
    const V sb1 = Swap(b1);
    const V sb2 = Swap(b2);
    const V q1 = ScaleLanes(kS1, -kS1, sb1) + ScaleLanes(kS2, -kS2, sb2);
    const V q2 = ScaleLanes(kS2, -kS2, sb1) - ScaleLanes(kS1, -kS1, sb2);
    z[0] = t[0] + a1 + a2;
    z[1] = p1 + q1;
    z[4] = p1 - q1;
    z[2] = p2 + q2;
    z[3] = p2 - q2;
}

template <int R, class V>
inline void SmallDft(const V* t, V* z) {
    if constexpr (R == 2)
        Radix2(t, z);
    else if constexpr (R == 4)
        Radix4(t, z);
    else
        Radix5(t, z);
}

// The line group g of a combine step: the R products Y_r[g] W^(r g) and their radix-R transform.
template <int R, int M>
inline void Group(const FftComplex* __restrict y, int g, const TwiddleHalf* __restrict w, Cx* z) {
    Cx t[R];
    t[0] = Load(y + g);
    for (int r = 1; r < R; ++r) t[r] = Twiddle(Load(y + r * M + g), w + 2 * (r - 1));
    SmallDft<R>(t, z);
}

#ifdef KX_FFT_WIDE
// Groups g and g + 1.
template <int R, int M>
inline void GroupPair(const FftComplex* __restrict y, int g, const TwiddleQuad* __restrict w, Cx2* z) {
    Cx2 t[R];
    t[0] = Load2(y + g);
    for (int r = 1; r < R; ++r) t[r] = Twiddle(Load2(y + r * M + g), w + 2 * (r - 1));
    SmallDft<R>(t, z);
}
#endif

// The combine step: X[k] = sum over r of Y_r[k mod M] W^(r k), W = e^(-2 pi i / N), from R partial
// transforms of length M lying one after another in y (lines 0 .. M / 2 of each are read), for
// k = 0 .. kLast. The lines are taken in groups of equal k mod M: with W^(r k) = W^(r (k mod M))
// e^(-2 pi i r j / R) for k = k mod M + j M, the R products Y_r W^(r (k mod M)) of a group are
// formed once and a radix-R transform of them gives the group's R lines. The partial transforms of a
// real block are conjugate-symmetric, so the group M - g gives the conjugates of group g in reverse
// order, and only g = 0 .. M / 2 are formed. Of groups 0 < g < M / 2, lines j = 0 .. kDirect - 1 and
// mirrored lines j = 0 .. kMirrored - 1 are at most kLast.
template <int R, int M, int kLast>
void Combine(const FftComplex* __restrict y, const Step<R, M>& step, FftComplex* __restrict out) {
    constexpr int kHalf = (M - 1) / 2;  // the groups with a partner of their own
    constexpr int kDirect = [] {
        int j = 0;
        while (j < R && kHalf + j * M <= kLast) ++j;
        return j;
    }();
    constexpr int kMirrored = [] {
        int j = 0;
        while (j < R && (M - 1) + j * M <= kLast) ++j;
        return j;
    }();
    // Every group writes the same lines: none of the others reaches kLast.
    static_assert(kDirect == R || 1 + kDirect * M > kLast);
    static_assert(kMirrored == R || (M - kHalf) + kMirrored * M > kLast);
    constexpr int kStep = 2 * (R - 1);
    const TwiddleHalf* w = step.narrow.data();
    Cx z[R];
    // Group 0: its own mirror, and more of its lines may be below the end.
    Group<R, M>(y, 0, w, z);
    for (int j = 0; j < R; ++j)
        if (j * M <= kLast) Store(out + j * M, z[j]);
    int g = 1;
#ifdef KX_FFT_WIDE
    const TwiddleQuad* wide = step.wide.data();
    for (; g < kHalf; g += 2) {
        Cx2 pair[R];
        GroupPair<R, M>(y, g, wide + kStep * (g / 2), pair);
        for (int j = 0; j < kDirect; ++j) Store2(out + g + j * M, pair[j]);
        // Lines M - g - 1 and M - g: the pair's mirrors run downwards.
        for (int j = 0; j < kMirrored; ++j) Store2Reversed(out + (M - g - 1) + j * M, Conj(pair[R - 1 - j]));
    }
#endif
    for (; g <= kHalf; ++g) {
        Group<R, M>(y, g, w + kStep * g, z);
        for (int j = 0; j < kDirect; ++j) Store(out + g + j * M, z[j]);
        for (int j = 0; j < kMirrored; ++j) Store(out + (M - g) + j * M, Conj(z[R - 1 - j]));
    }
    if constexpr (M % 2 == 0) {
        // Group M / 2 is its own partner.
        constexpr int kMid = M / 2;
        Group<R, M>(y, kMid, w + kStep * kMid, z);
        for (int j = 0; j < R; ++j)
            if (kMid + j * M <= kLast) Store(out + kMid + j * M, z[j]);
    }
}

// 5-point transforms of real inputs (Winograd form) of two rows at once, a row in each lane of
// x[i] (sample i of the row): lines 0 .. 2 as x0 (real) and (s1, i1), (s2, i2); lines 3 and 4 are
// the conjugates of 2 and 1.
struct Dft5Pair {
    Cx x0, s1, i1, s2, i2;
};

inline Dft5Pair Dft5(const Cx* x) {
    constexpr double kC1 = 0.5590169943749475;   // sqrt(5) / 4
    constexpr double kC2 = -0.5877852522924731;  // -sin(2 pi / 10)
    constexpr double kC3 = -0.3632712640026804;  // sin(2 pi / 10) - sin(2 pi / 5)
    constexpr double kC4 = 1.5388417685876266;   // sin(2 pi / 10) + sin(2 pi / 5)
    const Cx t1 = x[2] + x[3];
    const Cx t2 = x[2] - x[3];
    const Cx t3 = x[1] + x[4];
    const Cx t4 = x[1] - x[4];
    const Cx t5 = t1 + t3;
    Dft5Pair out;
    out.x0 = x[0] + t5;
    const Cx m1 = out.x0 - Scale(1.25, t5);
    const Cx m2 = Scale(kC1, t3 - t1);
    out.s1 = m1 + m2;
    out.s2 = m1 - m2;
    const Cx m3 = Scale(kC2, t2 + t4);
    out.i1 = Scale(kC3, t4) + m3;
    out.i2 = Scale(kC4, t2) + m3;
    return out;
}

// The 20-point transform of real inputs in registers, lines 0 .. 10: the four 5-point transforms of
// rows 5 r .. 5 r + 4 (in pairs), then the radix-4 step over groups 0 .. 2 (M = 5, odd: every group
// but 0 has a partner; of group g lines g and g + 5, of its mirror lines 5 - g and 10 - g).
inline void Dft20(const double* input, FftComplex* output, const TwiddleHalf* w) {
    Dft5Pair rows[2];  // rows 0 and 1, rows 2 and 3
    for (int p = 0; p < 2; ++p) {
        const double* a = input + 10 * p;
        const Cx x[5] = {LoadPair(a, a + 5),
                         LoadPair(a + 1, a + 6),
                         LoadPair(a + 2, a + 7),
                         LoadPair(a + 3, a + 8),
                         LoadPair(a + 4, a + 9)};
        rows[p] = Dft5(x);
    }
    // Group 0, all real: a = y0 + y2, c = y1 + y3, b = y0 - y2, d = y1 - y3; lines 0 and 10 are
    // a + c and a - c, line 5 is b - i d.
    const Cx sum = rows[0].x0 + rows[1].x0;   // (a, c)
    const Cx diff = rows[0].x0 - rows[1].x0;  // (b, d)
    Store(output, Make(Lo(sum) + Hi(sum), 0.0));
    Store(output + 10, Make(Lo(sum) - Hi(sum), 0.0));
    Store(output + 5, Conj(diff));
    // Groups 1 and 2.
    const Cx y1[4] = {LoLanes(rows[0].s1, rows[0].i1),
                      HiLanes(rows[0].s1, rows[0].i1),
                      LoLanes(rows[1].s1, rows[1].i1),
                      HiLanes(rows[1].s1, rows[1].i1)};
    const Cx y2[4] = {LoLanes(rows[0].s2, rows[0].i2),
                      HiLanes(rows[0].s2, rows[0].i2),
                      LoLanes(rows[1].s2, rows[1].i2),
                      HiLanes(rows[1].s2, rows[1].i2)};
    const Cx* groups[2] = {y1, y2};
    for (int g = 1; g <= 2; ++g) {
        const Cx* y = groups[g - 1];
        const TwiddleHalf* wg = w + 6 * g;
        const Cx t[4] = {y[0], Twiddle(y[1], wg), Twiddle(y[2], wg + 2), Twiddle(y[3], wg + 4)};
        Cx z[4];
        SmallDft<4>(t, z);
        Store(output + g, z[0]);
        Store(output + g + 5, z[1]);
        Store(output + (5 - g), Conj(z[3]));
        Store(output + (10 - g), Conj(z[2]));
    }
}

// Lines 0 .. 50 of a 100-point block.
inline void Dft100(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks20;
    for (int j = 0; j < 5; ++j) Dft20(input + 20 * j, parts + 20 * j, steps.r4m5.narrow.data());
    Combine<5, 20, 50>(parts, steps.r5m20, output);
}

// Lines 0 .. kLast of a 500-point block.
template <int kLast>
void Dft500(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks100;
    for (int b = 0; b < 5; ++b) Dft100(input + 100 * b, parts + 100 * b, scratch, steps);
    Combine<5, 100, kLast>(parts, steps.r5m100, output);
}

// Lines 0 .. kLast of a 2000-point block.
template <int kLast>
void Dft2000(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks500;
    for (int b = 0; b < 4; ++b) Dft500<250>(input + 500 * b, parts + 500 * b, scratch, steps);
    Combine<4, 500, kLast>(parts, steps.r4m500, output);
}

void Stage500(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    Dft500<499>(input, output, scratch, steps);
}

void Stage2000(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    Dft2000<1999>(input, output, scratch, steps);
}

// Lines 0 .. N / 2 of a block of points code 0 .. 4.
void Transform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch,
               const StepTables& steps) {
    switch (pointsCode) {
        case 0:
            Dft500<250>(input, output, scratch, steps);
            break;
        case 1: {
            FftComplex* parts = scratch + kBlocks500;
            Dft500<250>(input, parts, scratch, steps);
            Dft500<250>(input + 500, parts + 500, scratch, steps);
            Combine<2, 500, 500>(parts, steps.r2m500, output);
            break;
        }
        case 2:
            Dft2000<1000>(input, output, scratch, steps);
            break;
        case 3: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 2; ++b) Dft2000<1000>(input + 2000 * b, parts + 2000 * b, scratch, steps);
            Combine<2, 2000, 2000>(parts, steps.r2m2000, output);
            break;
        }
        default: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 5; ++b) Dft2000<1000>(input + 2000 * b, parts + 2000 * b, scratch, steps);
            Combine<5, 2000, 5000>(parts, steps.r5m2000, output);
            break;
        }
    }
}
