// A first file to analyse: prints the primes below 50. It uses no C library, so all of its code is in this file.

enum { sys_exit = 1, sys_write = 4, standard_output = 1, base = 10 };

// Exclusive bound; _start sets it before list_primes reads it.
unsigned limit;
int primes_found;

// Follows the Linux convention for int 0x80: number in eax, arguments in ebx, ecx and edx, result
// in eax. The memory clobber has the compiler store the text before the kernel reads it.
static int system_call(int number, int first, const void* second, int third) {
    int result;
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(first), "c"(second), "d"(third) : "memory");
    return result;
}

static int length_of(const char* text) {
    int length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

void print(const char* text) {
    system_call(sys_write, standard_output, text, length_of(text));
}

// Recursion puts the higher digits first: 47 keeps '7', prints 4 through the inner call, then
// prints the 7. Zero prints as "0".
void print_number(unsigned number) {
    const char digit[] = {(char)('0' + number % base), '\0'};
    if (number >= base)
        print_number(number / base);
    print(digit);
}

int is_prime(unsigned number) {
    // Divisors up to the square root are enough: 49 is caught at 7, as 7 * 7 <= 49.
    for (unsigned divisor = 2; divisor * divisor <= number; ++divisor) {
        if (number % divisor == 0)
            return 0;
    }
    // 0 and 1 never enter the loop and are turned down here.
    return number >= 2;
}

void list_primes(void) {
    for (unsigned number = 0; number < limit; ++number) {
        if (is_prime(number)) {
            print(" ");
            print_number(number);
            ++primes_found;
        }
    }
}

void _start(void) {
    limit = 50;
    print("The small primes are");
    list_primes();
    print("\nThat makes ");
    print_number(primes_found);
    print(" of them.\n");
    // Nothing called _start, so there is no return address and the process must end by this call.
    system_call(sys_exit, 0, 0, 0);
}
