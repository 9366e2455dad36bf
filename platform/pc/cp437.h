// Code page 437, the PC's character set, as Unicode. Code 0 is shown as a blank.
#pragma once

namespace pc {

inline constexpr char16_t kCp437[257] =
    u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"       // 00
    u"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"       // 10
    u" !\"#$%&'()*+,-./"      // 20
    u"0123456789:;<=>?"       // 30
    u"@ABCDEFGHIJKLMNO"       // 40
    u"PQRSTUVWXYZ[\\]^_"      // 50
    u"`abcdefghijklmno"       // 60
    u"pqrstuvwxyz{|}~⌂"       // 70
    u"ÇüéâäàåçêëèïîìÄÅ"       // 80
    u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"       // 90
    u"áíóúñÑªº¿⌐¬½¼¡«»"       // A0
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"       // B0
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"       // C0
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"       // D0
    u"αßΓπΣσµτΦΘΩδ∞φε∩"       // E0
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"  // F0
    ;

}  // namespace pc
