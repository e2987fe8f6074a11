package org.example;

public class Hello {
    public static void main(String[] args) {
        System.out.println("Hello from " + (args.length > 0 ? args[0] : "the example build"));
    }
}
